// The classroom's server, HTTP and WebSocket (Boost.Beast), in the
// foreground: the page, the room's QR code and the room's WebSocket, the
// room kept in its database.
#pragma once

#include <string>

#include "listen.h"

namespace clipdemo {

// Serves the page (its bytes) and the room of the database until SIGINT,
// SIGTERM or SIGHUP. Once it listens, writes "teacher: URL" and
// "students: URL" on standard output, and the students' QR code under them
// when that is a terminal. Each refusal is said on standard error, a line
// each. Returns the exit status: 128 + the signal's number, every answer
// saved; 1, said on standard error, when it cannot start or its database
// fails it.
int serve(const Listen &listen, const std::string &page, const std::string &database);

// The content security policy of the page: its own inline script and
// style, its WebAssembly compiled from the data: URL it holds, its pictures
// as data: URLs and the room's QR code, and connections to the server
// alone.
extern const char page_policy[];

}  // namespace clipdemo
