/*
 * Runs the real server as a child process and talks to it as its clients do. serve() reads the
 * URLs the child prints into a pipe and takes from them the port, room code and key that the later
 * calls need. The HTTP helpers pass a whole response around as one string and cut the status, a
 * header or the body out of it. A Socket starts asynchronous steps but runs each to its end before
 * returning, so a test reads as a plain sequence; connect(), teacher() and student() build on
 * that.
 */
#include "served.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// How long a test waits for what should come at once before it fails,
// rather than hang: a guard, never a measure.
const auto patience = std::chrono::seconds(30);

}  // namespace

const std::string test_page = "<!doctype html><title>the test page</title><p>served</p>\n";

// Only one Served may own the process: with its pid at -1 the moved-from object's destructor
// leaves the server running.
Served::Served(Served &&other) noexcept
    : running(other.running), teacher(std::move(other.teacher)), students(std::move(other.students)),
      host(std::move(other.host)), port(other.port), code(std::move(other.code)), key(std::move(other.key)) {
    other.running.pid = -1;
}

Served::~Served() {
    if (running.pid > 0) stop(*this, SIGTERM);
}

Served serve(const std::string &db, const std::vector<std::string> &more) {
    std::string page = temp_dir() + "/page.html";
    std::ofstream(page) << test_page;
    // Port 0 lets the system choose, so the real port is known only from the URLs printed.
    std::vector<std::string> args = {"--serve=127.0.0.1:0", "--serve-page=" + page};
    if (!db.empty()) args.push_back("--serve-db=" + db);
    args.insert(args.end(), more.begin(), more.end());
    int out[2];
    if (pipe(out)) abort();
    Served s;
    s.running = start_program(args, CLIPDEMO_BUILD_DIR, out[1]);
    // With this copy of the write end left open, fgets would never see the end of the output when
    // the server dies before printing its URLs.
    close(out[1]);
    // The two lines, or the output's end when it does not start.
    FILE *lines = fdopen(out[0], "r");
    char line[512];
    while ((s.teacher.empty() || s.students.empty()) && fgets(line, sizeof line, lines)) {
        std::string l(line);
        if (!l.empty() && l.back() == '\n') l.pop_back();
        // The prefixes "teacher: " and "students: " are 9 and 10 characters long; other lines are
        // passed over.
        if (l.rfind("teacher: ", 0) == 0) s.teacher = l.substr(9);
        if (l.rfind("students: ", 0) == 0) s.students = l.substr(10);
    }
    fclose(lines);
    unsigned port = 0;
    char code[16] = "";
    if (sscanf(s.students.c_str(), "http://127.0.0.1:%u/room/%15s", &port, code) != 2) {
        std::string err;
        int status = stop(s, SIGTERM, &err);
        ADD_FAILURE() << "the server printed no URLs; it ended with " << status << ": " << err;
        return s;
    }
    s.port = (int)port;
    s.code = code;
    s.host = "127.0.0.1:" + std::to_string(port);
    std::string fragment = "#key=";
    // The teacher's URL is the students' with "#key=" and the secret after it; in any other form
    // key stays empty.
    if (s.teacher.rfind(s.students + fragment, 0) == 0) s.key = s.teacher.substr(s.students.size() + fragment.size());
    return s;
}

// Returns -1 when there is no process to wait for, as on a second call.
int stop(Served &served, int sig, std::string *err) {
    if (served.running.pid <= 0) return -1;
    if (sig) kill(served.running.pid, sig);
    int status = wait_program(served.running, err);
    // Once waited for, the pid may be given to another process, so neither a later stop() nor the
    // destructor may signal it.
    served.running.pid = -1;
    return status;
}

std::string http_exchange(int port, const std::string &request) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    // A write that takes only part of the request counts as a failure too.
    if (connect(fd, (sockaddr *)&to, sizeof to) != 0 || write(fd, request.data(), request.size()) != (ssize_t)request.size()) {
        close(fd);
        ADD_FAILURE() << "cannot send to port " << port;
        return response;
    }
    pollfd p{fd, POLLIN, 0};
    // The limit holds for each wait, not for the whole response. On a timeout, what has come so
    // far is returned.
    while (poll(&p, 1, std::chrono::milliseconds(patience).count()) == 1) {
        char buffer[65536];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        response.append(buffer, n);
    }
    close(fd);
    return response;
}

std::string http_get(int port, const std::string &target, const std::string &host) {
    return http_exchange(port, "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n");
}

int status_code(const std::string &response) {
    int code = 0;
    return sscanf(response.c_str(), "HTTP/1.1 %d", &code) == 1 ? code : 0;
}

std::string body_of(const std::string &response) {
    size_t end = response.find("\r\n\r\n");
    return end == std::string::npos ? "" : response.substr(end + 4);
}

// Lowering the case keeps the length, so a position found in lower is valid in head. The line
// break at the front of wanted keeps "Type" from matching inside "Content-Type". For the last
// header the second find gives npos, and substr then runs to the end.
std::string header_of(const std::string &response, const std::string &name) {
    std::string head = response.substr(0, response.find("\r\n\r\n")), lower = head, wanted = "\r\n" + name + ": ";
    for (char &c : lower) c = (char)tolower((unsigned char)c);
    for (char &c : wanted) c = (char)tolower((unsigned char)c);
    size_t at = lower.find(wanted);
    if (at == std::string::npos) return "";
    at += wanted.size();
    return head.substr(at, head.find("\r\n", at) - at);
}

// One for every socket of the test: each runs its steps to their end in turn.
net::io_context &shared_io() {
    static net::io_context io;
    return io;
}

// Defined here so that served.h needs no Boost header.
struct Socket::Parts {
    net::io_context &io = shared_io();
    websocket::stream<beast::tcp_stream> ws{io};
    websocket::response_type response;
    bool open = false;

    // Runs one asynchronous step to its end, or fails the test after a long while.
    void run(const char *what) {
        // A context that has run out of work stays stopped, and would run nothing more without
        // this.
        io.restart();
        // No handler run and the context not stopped means that the time ran out with the step
        // still pending.
        if (io.run_for(patience) == 0 && !io.stopped()) {
            ADD_FAILURE() << "nothing came for " << what;
            // Cancelling makes the pending step complete with an error, and the run below calls
            // its handler now, while the caller's buffers and locals that it refers to still
            // exist.
            beast::get_lowest_layer(ws).cancel();
            io.restart();
            io.run();
        }
    }
};

Socket::Socket(int port, const std::string &path, const std::string &origin) : parts(new Parts) {
    beast::error_code error;
    beast::get_lowest_layer(parts->ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), error);
    if (error) {
        ADD_FAILURE() << "cannot connect: " << error.message();
        return;
    }
    // Must be set before the handshake, whose request it adds the Origin to.
    parts->ws.set_option(websocket::stream_base::decorator([origin](websocket::request_type &request) {
        if (!origin.empty()) request.set(beast::http::field::origin, origin);
    }));
    // The response is filled in on a refusal as well, which is where refused_status() gets its
    // answer.
    parts->ws.async_handshake(parts->response, "127.0.0.1:" + std::to_string(port), path,
                              [this](beast::error_code e) { parts->open = !e; });
    parts->run("the handshake");
}

// Here and not in the header, because unique_ptr needs the complete Parts to delete it.
Socket::~Socket() = default;

bool Socket::open() const { return parts->open; }

int Socket::refused_status() const { return parts->open ? 0 : (int)parts->response.result_int(); }

void Socket::send(const nlohmann::json &message) { send_text(message.dump()); }

void Socket::send_text(const std::string &text) {
    parts->ws.text(true);
    // The buffer only points at text, which is sound because run() finishes the write before
    // returning. A write error is dropped here.
    parts->ws.async_write(net::buffer(text), [](beast::error_code, size_t) {});
    parts->run("a write");
}

// Ten bytes in frames of 4 go out as 4, 4 and 2, the third marked as last since 8 + 4 >= 10. An
// empty text sends nothing, and frame must be above 0 for the loop to advance.
void Socket::send_in_frames(const std::string &text, size_t frame) {
    parts->ws.text(true);
    for (size_t at = 0; at < text.size(); at += frame) {
        bool last = at + frame >= text.size();
        parts->ws.async_write_some(last, net::buffer(text.data() + at, std::min(frame, text.size() - at)),
                                   [](beast::error_code, size_t) {});
        parts->run("a frame");
    }
}

nlohmann::json Socket::receive() {
    beast::flat_buffer buffer;
    beast::error_code error;
    parts->ws.async_read(buffer, [&](beast::error_code e, size_t) { error = e; });
    parts->run("a message");
    // A close arrives as an error too, so it is told apart before the others. A wait that was
    // cancelled comes back as "failed".
    if (error == websocket::error::closed) return {{"closed", (int)parts->ws.reason().code}};
    if (error) return {{"failed", error.message()}};
    return nlohmann::json::parse(beast::buffers_to_string(buffer.data()));
}

// Stops at a close or a failure too, so the last entry need not be of the type asked for. There is
// always at least one.
std::vector<nlohmann::json> Socket::receive_until(const std::string &type) {
    std::vector<nlohmann::json> got;
    do {
        got.push_back(receive());
    } while (got.back().value("type", "") != type && !got.back().contains("closed") && !got.back().contains("failed"));
    return got;
}

std::unique_ptr<Socket> connect(const Served &served) {
    return std::make_unique<Socket>(served.port, "/ws/" + served.code, "http://" + served.host);
}

std::unique_ptr<Socket> teacher(const Served &served) {
    auto s = connect(served);
    s->send({{"type", "hello"}, {"role", "teacher"}, {"key", served.key}});
    // The messages between "welcome" and "present" are read and dropped, so the test's next
    // receive() gets something new.
    std::vector<nlohmann::json> got = s->receive_until("present");
    EXPECT_EQ("welcome", got[0].value("type", "")) << got[0];
    EXPECT_EQ("present", got.back().value("type", "")) << got.back();
    return s;
}

std::unique_ptr<Socket> student(const Served &served, const std::string &given, std::string *id) {
    auto s = connect(served);
    nlohmann::json hello = {{"type", "hello"}, {"role", "student"}};
    // Left out altogether when empty, so the server sees a student without an id.
    if (!given.empty()) hello["student"] = given;
    s->send(hello);
    nlohmann::json welcome = s->receive();
    EXPECT_EQ("welcome", welcome.value("type", "")) << welcome;
    if (id) *id = welcome.value("student", "");
    return s;
}

// "a\r\nb\r\n" gives "a" and "b": after "b" the position is 6, the text's size, and the loop ends.
// Quotes are not looked at, so a line break inside a quoted field splits its row.
std::vector<std::string> csv_rows(const std::string &csv) {
    std::vector<std::string> rows;
    for (size_t at = 0; at < csv.size();) {
        size_t end = csv.find("\r\n", at);
        if (end == std::string::npos) end = csv.size();
        rows.push_back(csv.substr(at, end - at));
        at = end + 2;
    }
    return rows;
}
