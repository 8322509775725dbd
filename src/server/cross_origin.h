#pragma once

namespace httplib {
class Server;
}

// What lets the game's page, served from another origin, talk to the score server over fetch:
// every answer allows any origin and shows the page its Retry-After, and a browser's preflight
// (OPTIONS) of a /v1 route is answered with the methods and headers the routes take. Any origin
// is safe: a player's token goes in the Authorization header, never a cookie, so a page can only
// send what it already holds.
void AllowCrossOrigin(httplib::Server& server);
