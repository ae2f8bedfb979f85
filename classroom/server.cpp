// The classroom's server on Boost.Beast, one thread: the requests routed,
// each WebSocket's messages read (4096 bytes at most, never more held),
// taken by the room's rules, saved, and told to whom they concern.
#include "server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <unistd.h>

#include "../platform/system/say.h"
#include "protocol.h"
#include "qr.h"
#include "room.h"
#include "routes.h"
#include "secrets.h"
#include "store.h"

namespace clipdemo {

// Runs the classroom on one thread, in handlers that asio calls, so the shared state needs no
// locks. A connection starts as a Visit that answers HTTP requests; a valid upgrade moves its
// stream and seat into a Client. A Client reads one message at a time and hands it to
// Server::take, which checks role, key and the room's rules, saves through the store and then
// queues the news for those concerned. Handlers hold shared pointers that keep a Visit or Client
// alive, while the Server's sets hold plain ones. Once status is set, the run winds down.
const char page_policy[] = "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; "
                           "style-src 'unsafe-inline'; img-src 'self' data:; connect-src 'self' data:; "
                           "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

enum {
    MOST_CONNECTIONS = 2000,  // open at once, of every kind
    MOST_QUEUED = 256,        // messages waiting for a client that does not read them
    MOST_HEADER_BYTES = 8192,
};
const auto request_time = std::chrono::seconds(30);  // for a request to come whole, and a hello
const auto response_time = std::chrono::minutes(2);  // for the page to reach a phone on a crowded network
const auto idle_time = std::chrono::seconds(60);     // of a WebSocket without a pong, pinged half way
const auto last_words_time = std::chrono::seconds(2);  // for the connections to close at the end

// A message for many clients, made once.
using Text = std::shared_ptr<const std::string>;
Text shared(std::string text) { return std::make_shared<const std::string>(std::move(text)); }

// A count of which only the latest matters to a teacher, so that a burst
// of answers or arrivals queues one message for a slow connection, not
// one each.
enum class Latest { None, Present, Answered };

std::string now_iso() {
    time_t t = time(nullptr);
    tm utc;
    gmtime_r(&t, &utc);
    char s[32];
    strftime(s, sizeof s, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return s;
}

class Server;

// An open connection, counted while it lasts.
class Seat {
  public:
    explicit Seat(int &open) : open(&open) { ++open; }
    // The moved-from seat no longer counts down: when a Visit becomes a Client, open stays at,
    // say, 5 instead of dropping to 4.
    Seat(Seat &&other) noexcept : open(other.open) { other.open = nullptr; }
    Seat &operator=(Seat &&) = delete;
    ~Seat() {
        if (open) --*open;
    }

  private:
    int *open;
};

// A WebSocket client: a teacher or a student once it has said hello.
class Client : public std::enable_shared_from_this<Client> {
  public:
    enum class Role { Waiting, Teacher, Student };
    Client(beast::tcp_stream &&stream, Server &server, std::string address, Seat seat)
        : ws(std::move(stream)), hello_time(ws.get_executor()), server(server), seat(std::move(seat)),
          address(std::move(address)) {}
    void accept(const http::request<http::empty_body> &request);
    void send(const Text &message, Latest latest = Latest::None);
    // Sends why it is refused, then closes.
    void refuse(Refusal why);
    // Closes once what is queued is sent.
    void close(websocket::close_code code);

    Role role = Role::Waiting;
    std::string student;

  private:
    void read();
    void write();
    void gone();

    // Must stay declared before hello_time, which takes its executor from it in the constructor.
    websocket::stream<beast::tcp_stream> ws;
    net::steady_timer hello_time;
    Server &server;
    Seat seat;
    // One byte more than a message may have, so that the 4097th byte can arrive and show that it
    // is too long.
    beast::flat_static_buffer<MOST_MESSAGE_BYTES + 1> buffer;
    struct Queued {
        Text text;
        Latest latest;
    };
    std::deque<Queued> queue;  // the front one being written once open
    // open once the handshake is done, closing once no more may be queued, left once the server
    // has been told.
    bool open = false, closing = false, left = false;
    websocket::close_code code = websocket::close_code::normal;

  public:
    const std::string address;
};

// An HTTP connection, its requests one after another.
class Visit : public std::enable_shared_from_this<Visit> {
  public:
    Visit(tcp::socket &&socket, Server &server, std::string address, Seat seat);
    ~Visit();
    void read();
    // Closing the socket makes the pending read or write end with an error, and its handler then
    // lets go of the Visit.
    void stop() {
        beast::error_code ignored;
        stream.socket().close(ignored);
    }

  private:
    void answer(http::request<http::empty_body> request);
    void respond(http::status status, const char *type, std::string_view body, bool head, bool keep_alive,
                 bool page_headers = false);

    beast::tcp_stream stream;
    Server &server;
    Seat seat;
    std::string address;
    // Kept from one request to the next, since a read may already have taken in the start of the
    // following one.
    beast::flat_buffer buffer;
    std::optional<http::request_parser<http::empty_body>> parser;
};

class Server {
  public:
    Server(net::io_context &io, Store &store, const std::string &page, const std::string &qr)
        : io(io), acceptor(io), signals(io, SIGINT, SIGTERM, SIGHUP), last_words(io), store(store), page(page),
          qr(qr) {}
    bool listen(const Listen &where, char *why, size_t why_size);
    uint16_t port() const { return acceptor.local_endpoint().port(); }
    void take(Client &client, std::string_view text);
    // Says why the client's message is refused, the type alone of it, and
    // refuses it.
    void refuse(Client &client, Refusal why, const char *type);
    void left(Client &client);
    // Ends the run with status: the clients closed, the rest cut off.
    void stop(int status);

    net::io_context &io;
    tcp::acceptor acceptor;
    net::signal_set signals;
    net::steady_timer last_words;
    Store &store;
    // References, so both strings must outlive the server; serve fills qr in later, once the port
    // is known.
    const std::string &page, &qr;
    WrongCodes wrong_codes;
    // Plain pointers that own nothing: a Client is in here from accept until gone calls left.
    std::set<Client *> clients;  // every WebSocket, from its accept
    std::set<Visit *> visits;
    int open = 0;  // connections
    int status = -1;  // once stopping

  private:
    void accept();
    // The students present: their distinct ids.
    int present() const { return (int)students.size(); }
    void to_teachers(const Text &message, Latest latest = Latest::None);
    void to_students(const Text &message);
    // The database failed: the server ends rather than lose what comes.
    void failed(const char *why);
    // Having said hello as a teacher is not enough: the key comes with each such message and is
    // compared again.
    bool steers(Client &client, const std::string &key) const {
        return client.role == Client::Role::Teacher && same_secret(key, store.room().secret);
    }

    void take(Client &c, const Hello &m, const char *type);
    void take(Client &c, const Follow &m, const char *type);
    void take(Client &c, const Ask &m, const char *type);
    void take(Client &c, const Again &m, const char *type);
    void take(Client &c, const Reveal &m, const char *type);
    void take(Client &c, const Answer &m, const char *type);
    void take(Client &c, const Results &m, const char *type);
    void told_asked();

    std::set<Client *> teachers;
    // A student with two tabs open is one entry with the count 2: present once, and gone when the
    // second tab closes.
    std::map<std::string, int> students;  // each present student's connections
    // Connections, not distinct ids: this is what MOST_STUDENTS limits.
    int student_connections = 0;
};

// ---- the WebSocket client

void Client::accept(const http::request<http::empty_body> &request) {
    websocket::stream_base::timeout timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.idle_timeout = idle_time;
    // The WebSocket stream keeps its own timeouts, and one left on the TCP stream below would work
    // against them.
    beast::get_lowest_layer(ws).expires_never();
    ws.set_option(timeout);
    // Only this reader's limit holds a message back: one longer than 4096
    // bytes is refused after its 4097th byte, whatever its frames say.
    ws.read_message_max(0);
    ws.text(true);
    server.clients.insert(this);
    ws.async_accept(request, [self = shared_from_this()](beast::error_code error) {
        if (error) return self->gone();
        self->open = true;
        // stop may have come during the handshake. close could only note it then, so the closing
        // starts here.
        if (self->closing) return self->write();
        self->hello_time.expires_after(request_time);
        self->hello_time.async_wait([self](beast::error_code e) {
            // The timer runs on after a hello, so the role tells whether it still matters.
            if (!e && self->role == Role::Waiting) self->close(websocket::close_code::policy_error);
        });
        self->read();
        if (!self->queue.empty()) self->write();
    });
}

void Client::read() {
    // Asks for no more than the buffer has free, since a static buffer cannot grow.
    ws.async_read_some(buffer, buffer.max_size() - buffer.size(),
                       [self = shared_from_this()](beast::error_code error, size_t) {
                           if (error) return self->gone();
                           if (self->closing) return;
                           // Checked before is_message_done, so a message that goes on is refused
                           // as soon as 4097 bytes are here rather than at its end.
                           if (self->buffer.size() > MOST_MESSAGE_BYTES)
                               return self->server.refuse(*self, Refusal::TooLong, nullptr);
                           if (!self->ws.is_message_done()) return self->read();
                           if (!self->ws.got_text()) return self->server.refuse(*self, Refusal::BadMessage, nullptr);
                           std::string text = beast::buffers_to_string(self->buffer.data());
                           // The text is copied out first; the buffer must then be emptied, or the
                           // next message would be joined to this one.
                           self->buffer.consume(self->buffer.size());
                           self->server.take(*self, text);
                           // take may have refused the message; then the chain of reads ends here
                           // and the close takes over.
                           if (!self->closing) self->read();
                       });
}

void Client::send(const Text &message, Latest latest) {
    if (closing || left) return;
    // The front message may be on its way out and must not change, hence at least 2. Only the last
    // one is replaced, so the order stays: [asked, answered 3] with a new count of 4 becomes
    // [asked, answered 4], while a count that follows a newer asked is added after it.
    if (latest != Latest::None && queue.size() >= 2 && queue.back().latest == latest) {
        queue.back().text = message;
        return;
    }
    if (queue.size() >= MOST_QUEUED) {
        // A client that reads nothing is cut off rather than kept in memory.
        closing = true;
        // No close frame is tried, since the client is not reading. The pending read or write
        // fails instead and ends in gone.
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        return;
    }
    queue.push_back({message, latest});
    // With more than one queued, a write is already running and its handler will come to this one.
    // Beast allows one async_write at a time on a stream.
    if (open && queue.size() == 1) write();
}

void Client::refuse(Refusal why) {
    // Sent before close, because close sets closing and send then drops what it is given.
    send(shared(refused_message(why)));
    close(why == Refusal::TooLong ? websocket::close_code::too_big : websocket::close_code::policy_error);
}

void Client::close(websocket::close_code how) {
    if (closing || left) return;
    closing = true;
    code = how;
    hello_time.cancel();
    // With messages still queued, write starts the closing itself once the last is sent.
    if (open && queue.empty()) write();
}

// Sends the front message, and its handler calls write again, so one call empties the queue. With
// nothing left it stops, or starts the closing handshake when close was asked for.
void Client::write() {
    if (queue.empty()) {
        if (!closing) return;
        ws.async_close(code, [self = shared_from_this()](beast::error_code) {
            beast::error_code ignored;
            beast::get_lowest_layer(self->ws).socket().close(ignored);
            self->gone();
        });
        return;
    }
    ws.async_write(net::buffer(*queue.front().text), [self = shared_from_this()](beast::error_code error, size_t) {
        if (error) {
            self->queue.clear();
            beast::error_code ignored;
            beast::get_lowest_layer(self->ws).socket().close(ignored);
            return self->gone();
        }
        self->queue.pop_front();
        self->write();
    });
}

void Client::gone() {
    // A failed read, a failed write and a finished close can all come here for one client; only
    // the first may lower the server's counts.
    if (left) return;
    left = true;
    queue.clear();
    hello_time.cancel();
    server.left(*this);
}

// ---- the HTTP connection

Visit::Visit(tcp::socket &&socket, Server &server, std::string address, Seat seat)
    : stream(std::move(socket)), server(server), seat(std::move(seat)), address(std::move(address)) {
    server.visits.insert(this);
}

Visit::~Visit() {
    server.visits.erase(this);
    if (server.status >= 0 && server.visits.empty() && server.clients.empty()) server.io.stop();
}

void Visit::read() {
    // A parser serves one message, so each request gets a new one.
    parser.emplace();
    parser->header_limit(MOST_HEADER_BYTES);
    stream.expires_after(request_time);
    http::async_read(stream, buffer, *parser, [self = shared_from_this()](beast::error_code error, size_t) {
        if (error) {
            // A request too large or not HTTP is answered; a connection gone is not.
            if (error != http::error::end_of_stream && error != net::error::operation_aborted &&
                error != beast::error::timeout && error != net::error::connection_reset)
                self->respond(http::status::bad_request, "text/plain", "bad request\n", false, false);
            return;
        }
        self->answer(self->parser->release());
    });
}

void Visit::respond(http::status status, const char *type, std::string_view body, bool head, bool keep_alive,
                    bool page_headers) {
    // A span body points at the caller's bytes and copies nothing: body must outlive the write, as
    // the literals and the server's page and qr do. The handler below holds the response itself
    // for as long.
    auto response = std::make_shared<http::response<http::span_body<const char>>>(status, 11);
    response->set(http::field::content_type, type);
    response->set(http::field::cache_control, "no-store");
    response->set("X-Content-Type-Options", "nosniff");
    response->set("Referrer-Policy", "no-referrer");
    if (page_headers) response->set("Content-Security-Policy", page_policy);
    if (status == http::status::too_many_requests) response->set(http::field::retry_after, "60");
    if (status == http::status::method_not_allowed) response->set(http::field::allow, "GET, HEAD");
    response->keep_alive(keep_alive);
    response->content_length(body.size());
    // A HEAD is told the length of the body a GET would get, but gets no body.
    if (!head) response->body() = {body.data(), body.size()};
    stream.expires_after(response_time);
    http::async_write(stream, *response, [self = shared_from_this(), response](beast::error_code error, size_t) {
        // The next request is read only after the whole response is out, and none once the server
        // is stopping.
        if (!error && response->keep_alive() && self->server.status < 0) return self->read();
        beast::error_code ignored;
        // Ends the sending side, so that the client sees that nothing more comes; the socket
        // closes with the Visit.
        self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    });
}

void Visit::answer(http::request<http::empty_body> request) {
    bool head = request.method() == http::verb::head, keep = request.keep_alive();
    const char *text = "text/plain; charset=utf-8";
    // Asked before the route is looked at, so during the refusal the right code gets the same
    // reply as a wrong one.
    if (server.wrong_codes.refused(address, WrongCodes::Clock::now()))
        return respond(http::status::too_many_requests, text, "too many wrong room codes: try again in a minute\n",
                       head, false);
    Route route = route_of(std::string_view(request.target().data(), request.target().size()),
                           server.store.room().code);
    if (route == Route::WrongCode) {
        if (server.wrong_codes.wrong(address, WrongCodes::Clock::now())) {
            say("%s: more than 10 wrong room codes in a minute: refused for a minute", address.c_str());
            return respond(http::status::too_many_requests, text, "too many wrong room codes: try again in a minute\n",
                           head, false);
        }
        return respond(http::status::not_found, text, "not found\n", head, keep);
    }
    // is_upgrade wants a GET with the upgrade headers, so a plain visit to the socket's path is
    // not found.
    if (route == Route::NotFound || (route == Route::Socket && !websocket::is_upgrade(request)))
        return respond(http::status::not_found, text, "not found\n", head, keep);
    if (request.method() != http::verb::get && !head)
        return respond(http::status::method_not_allowed, text, "only GET\n", false, keep);
    if (route == Route::Page) return respond(http::status::ok, "text/html; charset=utf-8", server.page, head, keep, true);
    if (route == Route::QrCode) return respond(http::status::ok, "image/svg+xml", server.qr, head, keep, true);

    // Browsers let a page of another site open a WebSocket to this server, but send that page's
    // Origin with it. A request without an Origin fails the comparison too.
    auto origin = request[http::field::origin], host = request[http::field::host];
    if (!same_origin({origin.data(), origin.size()}, {host.data(), host.size()})) {
        say("%s: refused a WebSocket from %s, not this server's origin", address.c_str(),
            origin.empty() ? "no origin" : std::string(origin.substr(0, 100)).c_str());
        return respond(http::status::forbidden, text, "forbidden\n", false, false);
    }
    stream.expires_never();
    // From here the Visit is an empty shell: its stream and seat are the Client's, and it goes
    // away when the read handler that called this returns.
    auto client = std::make_shared<Client>(std::move(stream), server, address, std::move(seat));
    client->accept(request);
}

// ---- the server

bool Server::listen(const Listen &where, char *why, size_t why_size) {
    beast::error_code error;
    // Each step runs only when the ones before left no error, so error tells of the first that
    // failed.
    tcp::endpoint endpoint(net::ip::make_address(where.address, error), where.port);
    if (!error) acceptor.open(endpoint.protocol(), error);
    if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        snprintf(why, why_size, "--serve cannot listen on %s:%u: %s", where.address.c_str(), (unsigned)where.port,
                 error.message().c_str());
        return false;
    }
    signals.async_wait([this](beast::error_code error, int sig) {
        // The shell's convention: SIGINT, 2, ends with status 130 and SIGTERM, 15, with 143.
        if (!error) stop(128 + sig);
    });
    accept();
    return true;
}

void Server::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        // stop closes the acceptor, which ends the pending accept with an error; not accepting
        // again ends the loop.
        if (status >= 0) return;
        if (!error) {
            beast::error_code ignored;
            auto peer = socket.remote_endpoint(ignored);
            // Each message goes out as it is written, not held back for
            // the peer's acknowledgement of the one before.
            socket.set_option(tcp::no_delay(true), ignored);
            // Past the most, a connection is closed at once.
            if (open < MOST_CONNECTIONS && !ignored)
                std::make_shared<Visit>(std::move(socket), *this, peer.address().to_string(), Seat(open))->read();
        }
        accept();
    });
}

void Server::stop(int how) {
    // The first reason to stop keeps its status, so a signal after a failed save does not replace
    // the 1.
    if (status >= 0) return;
    // Set before anything is closed, as connections look at it when they go, to see whether the
    // run is over.
    status = how;
    beast::error_code ignored;
    acceptor.close(ignored);
    signals.cancel();
    for (Client *c : clients) c->close(websocket::close_code::going_away);
    for (Visit *v : visits) v->stop();
    last_words.expires_after(last_words_time);
    // Connections that have not finished closing by then are cut off with the run.
    last_words.async_wait([this](beast::error_code) { io.stop(); });
    if (clients.empty() && visits.empty()) io.stop();
}

void Server::failed(const char *why) {
    say("cannot save in the classroom's database: %s", why);
    stop(1);
}

void Server::to_teachers(const Text &message, Latest latest) {
    for (Client *c : teachers) c->send(message, latest);
}

void Server::to_students(const Text &message) {
    for (Client *c : clients)
        if (c->role == Client::Role::Student) c->send(message);
}

void Server::refuse(Client &client, Refusal why, const char *type) {
    say("%s: refused a message%s%s%s: %s", client.address.c_str(), type ? " of type \"" : "", type ? type : "",
        type ? "\"" : "", refusal_name(why));
    client.refuse(why);
}

void Server::take(Client &client, std::string_view text) {
    // A message that was still coming in when the stop began is dropped, not saved.
    if (status >= 0) return;
    Reading r = read_message(text);
    if (!r.message) return refuse(client, r.refusal, r.type);
    // The first message must be a hello; a second hello is refused by its own take.
    if (client.role == Client::Role::Waiting && !std::holds_alternative<Hello>(*r.message))
        return refuse(client, Refusal::BadMessage, r.type);
    std::visit([&](const auto &m) { take(client, m, r.type); }, *r.message);
}

void Server::take(Client &c, const Hello &m, const char *type) {
    if (c.role != Client::Role::Waiting) return refuse(c, Refusal::BadMessage, type);
    if (m.teacher) {
        if (!same_secret(m.key, store.room().secret)) return refuse(c, Refusal::NotTeacher, type);
        c.role = Client::Role::Teacher;
        teachers.insert(&c);
    } else {
        // Checked before the role is set, since left lowers the student counts by role and this
        // client has not been counted yet.
        if (student_connections >= MOST_STUDENTS) return refuse(c, Refusal::RoomFull, type);
        c.role = Client::Role::Student;
        c.student = m.student.empty() ? new_student_id() : m.student;
        ++student_connections;
    }
    // The whole catch-up is queued within this one handler, so no news can slip in between: what
    // happens later is queued behind it.
    for (const std::string &message : catch_up(store.room(), m.teacher, c.student, present())) c.send(shared(message));
    // A second connection of the same id makes the count 2 and changes nothing for the teachers.
    if (!m.teacher && ++students[c.student] == 1) to_teachers(shared(present_message(present())), Latest::Present);
}

void Server::take(Client &c, const Follow &m, const char *type) {
    if (!steers(c, m.key)) return refuse(c, Refusal::NotTeacher, type);
    char why[300];
    // Saved before it is told, as in the takes below that change the room: clients hear of nothing
    // the store has not taken, and a failure stops the server.
    if (!store.follow(m.address, why, sizeof why)) return failed(why);
    to_students(shared(follow_message(m.address)));
}

// The current round opened: everyone is asked, the teachers told that none
// has answered yet.
void Server::told_asked() {
    // To be called after ask or again has succeeded: the question must exist, and its last round
    // is the new one.
    const Question &q = *store.room().question;
    int round = (int)q.rounds.size();
    Text asked = shared(asked_message(q.text, q.kind, q.choices, round, nullptr));
    to_students(asked);
    to_teachers(asked);
    to_teachers(shared(answered_message(q.text, round, 0, present())), Latest::Answered);
}

void Server::take(Client &c, const Ask &m, const char *type) {
    if (!steers(c, m.key)) return refuse(c, Refusal::NotTeacher, type);
    char why[300];
    if (!store.ask(m, now_iso(), why, sizeof why)) return failed(why);
    told_asked();
}

void Server::take(Client &c, const Again &m, const char *type) {
    if (!steers(c, m.key)) return refuse(c, Refusal::NotTeacher, type);
    if (auto refusal = refusal_of(store.room(), m)) return refuse(c, *refusal, type);
    char why[300];
    if (!store.again(now_iso(), why, sizeof why)) return failed(why);
    told_asked();
}

void Server::take(Client &c, const Reveal &m, const char *type) {
    if (!steers(c, m.key)) return refuse(c, Refusal::NotTeacher, type);
    if (auto refusal = refusal_of(store.room(), m)) return refuse(c, *refusal, type);
    char why[300];
    if (!store.reveal(m.right, now_iso(), why, sizeof why)) return failed(why);
    const Question &q = *store.room().question;
    int round = (int)q.rounds.size();
    // Each student's own answer in its message; the teachers and those who
    // gave none share one.
    Text none = shared(revealed_of(q, round, nullptr));
    to_teachers(none);
    const std::map<std::string, int> &answers = q.rounds.back().answers;
    // Looked up by the student's id, so two connections of one student both get its answer.
    for (Client *s : clients)
        if (s->role == Client::Role::Student)
            s->send(answers.count(s->student) ? shared(revealed_of(q, round, &s->student)) : none);
}

void Server::take(Client &c, const Answer &m, const char *type) {
    if (c.role != Client::Role::Student) return refuse(c, Refusal::BadMessage, type);
    if (auto refusal = refusal_of(store.room(), m)) return refuse(c, *refusal, type);
    char why[300];
    if (!store.answer(c.student, m.answer, now_iso(), why, sizeof why)) return failed(why);
    const Question &q = *store.room().question;
    // m.round is the current round, as refusal_of has just checked. answers has one entry a
    // student, so a changed answer leaves the count as it was.
    to_teachers(shared(answered_message(q.text, m.round, (int)q.rounds.back().answers.size(), present())),
                Latest::Answered);
}

void Server::take(Client &c, const Results &m, const char *type) {
    if (!steers(c, m.key)) return refuse(c, Refusal::NotTeacher, type);
    std::vector<ResultRow> rows;
    char why[300];
    if (!store.results(rows, why, sizeof why)) return failed(why);
    // Goes to the teacher that asked, not to the other teachers.
    c.send(shared(results_message(results_csv(rows))));
}

void Server::left(Client &c) {
    clients.erase(&c);
    teachers.erase(&c);
    // A client refused at its hello is still Waiting and was not counted.
    if (c.role == Client::Role::Student) {
        --student_connections;
        if (--students[c.student] == 0) {
            students.erase(c.student);
            to_teachers(shared(present_message(present())), Latest::Present);
        }
    }
    if (status >= 0 && clients.empty() && visits.empty()) io.stop();
}

// A thousand students need more descriptors than the usual 1024.
void raise_descriptor_limit() {
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    rlim_t wanted = MOST_CONNECTIONS + 64;
    if (limit.rlim_cur >= wanted) return;
    // The soft limit can rise to the hard one at most: a hard limit of 4096 gives the wanted 2064,
    // one of 1500 gives 1500.
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max > wanted ? wanted : limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

int serve(const Listen &where, const std::string &page, const std::string &database) {
    char why[600];
    std::unique_ptr<Store> store = Store::open(database, why, sizeof why);
    if (!store) {
        say("%s", why);
        return 1;
    }
    const Room &room = store->room();
    raise_descriptor_limit();
    // Without this, a write to a closed pipe or socket would end the process instead of returning
    // an error.
    signal(SIGPIPE, SIG_IGN);
    net::io_context io(1);
    std::string qr;
    // Takes qr while it is still empty: the URL in it needs the port, which is known only after
    // listen. No request is answered before io.run, so none sees it empty.
    Server server(io, *store, page, qr);
    if (!server.listen(where, why, sizeof why)) {
        say("%s", why);
        return 1;
    }
    std::string base = "http://" + reachable_host(where.address) + ":" + std::to_string(server.port()) + "/room/" + room.code;
    QrCode code;
    if (!qr_encode(base, code)) {
        say("cannot make the QR code of %s", base.c_str());
        return 1;
    }
    qr = qr_svg(code);
    // The key stands after the #, a part of the URL that a browser keeps to itself and does not
    // send in its request.
    printf("teacher: %s#key=%s\nstudents: %s\n", base.c_str(), room.secret.c_str(), base.c_str());
    if (isatty(STDOUT_FILENO)) fputs(qr_half_blocks(code).c_str(), stdout);
    // Output is buffered, so a failed write may show only here. The server does not start then,
    // since nobody would have the URLs.
    if (fflush(stdout) != 0 || ferror(stdout)) {
        say("cannot write to standard output: %s", strerror(errno));
        return 1;
    }
    io.run();
    // status is still -1 when the run ended without stop.
    return server.status < 0 ? 1 : server.status;
}

}  // namespace clipdemo
