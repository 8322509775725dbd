// The game in a page: the web back end reads the options from the page's address and runs the
// loop on the browser's animation frames (platform/backends/web/web_app.h).
#include "platform/backends/web/web_app.h"

int main() { return RunPage(); }
