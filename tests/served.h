// The classroom's server as its users run it, the real clipdemo --serve in
// the foreground with its database a file, and the raw clients that talk
// to it: HTTP as bytes on a socket, WebSockets by Boost.Beast.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "program.h"

// The tests of --serve, skipped, visibly, in a build without it.
class WithServe : public testing::Test {
  protected:
    void SetUp() override {
#ifndef CLIPDEMO_SERVE
        GTEST_SKIP() << "--serve is not built into this program";
#endif
    }
};

// A server started on 127.0.0.1, on a port the system picks.
struct Served {
    Running running{-1, -1, -1};
    std::string teacher, students;  // the URLs it printed
    std::string host;               // "127.0.0.1:PORT", as a browser's Host says it
    int port = 0;
    std::string code, key;          // the room's code, the teacher's secret
    Served() = default;
    Served(const Served &) = delete;
    Served(Served &&other) noexcept;
    // Ends it with SIGTERM when the test has not.
    ~Served();
};

// The page the tests serve, a small file of their own.
extern const std::string test_page;

// Starts clipdemo --serve=127.0.0.1:0 --serve-db=DB (none when db is "")
// --serve-page=(the test page, in a directory of its own) and any more
// arguments, and reads the URLs it prints. When it prints none the test
// fails, and port is 0.
Served serve(const std::string &db, const std::vector<std::string> &more = {});
// Sends the signal (none when 0) and waits for its end: its exit status,
// and what it said on standard error in err.
int stop(Served &served, int sig, std::string *err = nullptr);

// Sends request, bytes as they are, and reads the whole response until the
// server closes the connection (a request should say "Connection: close").
std::string http_exchange(int port, const std::string &request);
// A GET of target, "Connection: close", with the Host given.
std::string http_get(int port, const std::string &target, const std::string &host);
// The status code of a response; 0 when it is none.
int status_code(const std::string &response);
// The body of a response, after its headers.
std::string body_of(const std::string &response);
// A header's value in a response, "" when it has none.
std::string header_of(const std::string &response, const std::string &name);

// A WebSocket client of the server.
class Socket {
  public:
    // Opens a WebSocket to path with this Origin ("" sends none). When the
    // server refuses the upgrade, open() is false and refused_status its
    // HTTP status.
    Socket(int port, const std::string &path, const std::string &origin);
    ~Socket();
    bool open() const;
    int refused_status() const;

    void send(const nlohmann::json &message);
    void send_text(const std::string &text);
    // A message of several frames, each of frame bytes.
    void send_in_frames(const std::string &text, size_t frame);
    // The next message; {"closed": CODE} once the server closed the
    // connection. Fails the test when nothing comes for a long while.
    nlohmann::json receive();
    // The messages up to and including the first of this type.
    std::vector<nlohmann::json> receive_until(const std::string &type);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

// A WebSocket of the room, from the server's own origin.
std::unique_ptr<Socket> connect(const Served &served);
// A teacher that has said hello with the secret, its catch-up read up to
// its "present".
std::unique_ptr<Socket> teacher(const Served &served);
// A student that has said hello (with its id, when given), its welcome read;
// its id in *id when asked.
std::unique_ptr<Socket> student(const Served &served, const std::string &given = "", std::string *id = nullptr);

// The rows of a CSV text split at CRLF, the last empty line left out.
std::vector<std::string> csv_rows(const std::string &csv);
