#include "server/cross_origin.h"

#include <httplib.h>

void AllowCrossOrigin(httplib::Server& server) {
    // On every answer, the library's own (404, 413) among them: a refusal the page cannot read is
    // a network failure to it, and it would keep a refused run forever.
    server.set_default_headers(
        {{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "Retry-After"}});
    server.Options(R"(/v1/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });
}
