// What the classroom's server lets nobody do, each by a raw client of the
// real clipdemo --serve: steer without the teacher's secret, send a
// message over 4096 bytes or one it cannot take, open a WebSocket from
// another origin, try room codes, or reach any path but its own; a room
// holds at most 1000 students. Every refusal is a line on standard error
// that says nothing of the message but its type.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "classroom/server.h"
#include "served.h"

namespace {

using json = nlohmann::json;

class ClassroomRefuses : public WithServe {};

// The refusal why, after what the client was told before it, then the
// close with code.
void expect_refused(Socket &s, const std::string &why, int code, const std::string &what) {
    EXPECT_EQ((json{{"type", "refused"}, {"why", why}}), s.receive_until("refused").back()) << what;
    EXPECT_EQ((json{{"closed", code}}), s.receive()) << what;
}

// Each line of the server's standard error is a refusal's: the address,
// the type of the message when it is one of the protocol's, and why.
void expect_log(const std::string &err, const std::vector<std::string> &lines) {
    EXPECT_EQ(lines, lines_of(err));
}

TEST_F(ClassroomRefuses, MessagesItCannotTake) {
    Served s = serve(temp_dir() + "/class.sqlite");
    ASSERT_NE(0, s.port);
    const std::string wrong_key = "0123456789abcdef0123456789abcdef", marker = "do-not-log-this";
    auto hello_student = [&] {
        auto c = connect(s);
        c->send({{"type", "hello"}, {"role", "student"}});
        c->receive();
        return c;
    };
    // A message of exactly n bytes: a hello padded with blanks.
    auto padded = [](int n) {
        std::string m = R"({"type":"hello","role":"student"})";
        return m.insert(m.size() - 1, n - m.size(), ' ');
    };
    struct Case {
        const char *what;
        bool after_hello;   // sent by a student that has said hello
        std::string text;   // sent as it is
        size_t frame;       // in frames of these bytes; 0: one frame
        const char *why;
        int code;
        const char *type;   // as the log names it, null for none
    } before_a_question[] = {
        {"a teacher's hello with a wrong key", false,
         json{{"type", "hello"}, {"role", "teacher"}, {"key", wrong_key}}.dump(), 0, "not-teacher", 1008, "hello"},
        {"a teacher's hello without a key", false, R"({"type":"hello","role":"teacher"})", 0, "bad-message", 1008,
         "hello"},
        {"a student steering with a guessed key", true,
         json{{"type", "follow"}, {"key", wrong_key}, {"address", "?seed=" + marker}}.dump(), 0, "not-teacher", 1008,
         "follow"},
        {"a student steering with the teacher's own key", true,
         json{{"type", "follow"}, {"key", s.key}, {"address", "?seed=1"}}.dump(), 0, "not-teacher", 1008, "follow"},
        {"a student asking", true,
         json{{"type", "ask"}, {"key", wrong_key}, {"question", marker}, {"kind", "number"}}.dump(), 0, "not-teacher",
         1008, "ask"},
        {"a student revealing", true, json{{"type", "reveal"}, {"key", wrong_key}, {"right", 1}}.dump(), 0,
         "not-teacher", 1008, "reveal"},
        {"a student asking for the results", true, json{{"type", "results"}, {"key", wrong_key}}.dump(), 0,
         "not-teacher", 1008, "results"},
        {"a message one byte over 4096", false, padded(4097), 0, "too-long", 1009, nullptr},
        {"a long message in frames of 1000 bytes", false, padded(9000), 1000, "too-long", 1009, nullptr},
        {"a megabyte", true, std::string(1 << 20, ' '), 0, "too-long", 1009, nullptr},
        {"an answer before hello", false, R"({"type":"answer","question":"q","round":1,"answer":1})", 0,
         "bad-message", 1008, "answer"},
        {"a second hello", true, R"({"type":"hello","role":"student"})", 0, "bad-message", 1008, "hello"},
        {"text that is not JSON", false, "hello " + marker, 0, "bad-message", 1008, nullptr},
        {"a type of none of the protocol's", false, json{{"type", marker}}.dump(), 0, "bad-message", 1008, nullptr},
        {"a student's id of other characters", false,
         json{{"type", "hello"}, {"role", "student"}, {"student", "<b>" + marker}}.dump(), 0, "bad-message", 1008,
         "hello"},
        {"an answer with no question asked", true, R"({"type":"answer","question":"top 3","round":1,"answer":1})",
         0, "no-question", 1008, "answer"},
    };
    for (const Case &c : before_a_question) {
        auto client = c.after_hello ? hello_student() : connect(s);
        if (c.frame)
            client->send_in_frames(c.text, c.frame);
        else
            client->send_text(c.text);
        expect_refused(*client, c.why, c.code, c.what);
    }
    // Exactly 4096 bytes is a message.
    auto longest = connect(s);
    longest->send_text(padded(4096));
    EXPECT_EQ("welcome", longest->receive().value("type", ""));

    auto t = teacher(s);
    t->send({{"type", "again"}, {"key", s.key}});
    expect_refused(*t, "no-question", 1008, "again without a question");
    t = teacher(s);
    t->send({{"type", "ask"}, {"key", s.key}, {"question", "top 3"}, {"kind", "choice"}, {"choices", 4}});
    t->receive_until("answered");
    Case with_a_question[] = {
        {"an answer of the round after", true, R"({"type":"answer","question":"top 3","round":2,"answer":1})", 0,
         "no-question", 1008, "answer"},
        {"an answer of another question", true, R"({"type":"answer","question":"top 4","round":1,"answer":1})", 0,
         "no-question", 1008, "answer"},
        {"a choice the question has not", true, R"({"type":"answer","question":"top 3","round":1,"answer":4})", 0,
         "bad-message", 1008, "answer"},
        {"an answer as text", true, R"({"type":"answer","question":"top 3","round":1,"answer":"1"})", 0,
         "bad-message", 1008, "answer"},
        {"an answer of a fraction", true, R"({"type":"answer","question":"top 3","round":1,"answer":1.5})", 0,
         "bad-message", 1008, "answer"},
    };
    for (const Case &c : with_a_question) {
        auto client = hello_student();
        client->receive_until("asked");
        client->send_text(c.text);
        expect_refused(*client, c.why, c.code, c.what);
    }
    t->send({{"type", "reveal"}, {"key", s.key}, {"right", 4}});
    expect_refused(*t, "bad-message", 1008, "a right answer the question has not");
    t = teacher(s);
    t->receive_until("answered");
    t->send({{"type", "reveal"}, {"key", s.key}, {"right", 3}});
    t->receive_until("revealed");
    auto late = hello_student();
    late->receive_until("revealed");
    late->send(json{{"type", "answer"}, {"question", "top 3"}, {"round", 1}, {"answer", 3}});
    expect_refused(*late, "no-question", 1008, "an answer after the reveal");
    t->send({{"type", "reveal"}, {"key", s.key}, {"right", 3}});
    expect_refused(*t, "no-question", 1008, "a second reveal");

    std::string err;
    stop(s, SIGTERM, &err);
    EXPECT_EQ(std::string::npos, err.find(marker)) << "the log quotes a message: " << err;
    EXPECT_EQ(std::string::npos, err.find(wrong_key)) << "the log quotes a key: " << err;
    EXPECT_EQ(std::string::npos, err.find(s.key)) << "the log quotes the secret: " << err;
    std::vector<std::string> log;
    auto said = [&](const Case &c) {
        log.push_back("clipdemo: 127.0.0.1: refused a message" +
                      (c.type ? " of type \"" + std::string(c.type) + "\"" : std::string()) + ": " + c.why);
    };
    for (const Case &c : before_a_question) said(c);
    said({"", false, "", 0, "no-question", 0, "again"});
    for (const Case &c : with_a_question) said(c);
    said({"", false, "", 0, "bad-message", 0, "reveal"});
    said({"", false, "", 0, "no-question", 0, "answer"});
    said({"", false, "", 0, "no-question", 0, "reveal"});
    expect_log(err, log);
}

TEST_F(ClassroomRefuses, AWebSocketFromAnotherOrigin) {
    Served s = serve(temp_dir() + "/class.sqlite");
    ASSERT_NE(0, s.port);
    for (const std::string &origin : {std::string(""), std::string("http://evil.example"), std::string("null"),
                                      "https://" + s.host, "http://" + s.host + ".evil.example",
                                      "http://127.0.0.1:" + std::to_string(s.port + 1)}) {
        Socket other(s.port, "/ws/" + s.code, origin);
        EXPECT_FALSE(other.open()) << origin;
        EXPECT_EQ(403, other.refused_status()) << origin;
    }
    Socket own(s.port, "/ws/" + s.code, "HTTP://" + s.host);
    EXPECT_TRUE(own.open()) << "the scheme and host in any case";
    std::string err;
    stop(s, SIGTERM, &err);
    std::vector<std::string> lines = lines_of(err);
    ASSERT_EQ(6u, lines.size()) << err;
    EXPECT_EQ("clipdemo: 127.0.0.1: refused a WebSocket from no origin, not this server's origin", lines[0]);
    EXPECT_EQ("clipdemo: 127.0.0.1: refused a WebSocket from http://evil.example, not this server's origin", lines[1]);
}

TEST_F(ClassroomRefuses, MoreThanTenWrongRoomCodesAMinute) {
    Served s = serve(temp_dir() + "/class.sqlite");
    ASSERT_NE(0, s.port);
    const std::string wrong[] = {"/room/ABCDEF", "/room/ABCDEG",        "/ws/ABCDEH",   "/room/ABCDEJ/qr.svg",
                                 "/room/x",      "/room/ABCDEFG",       "/ws/1",        "/room/ABCDEK?seed=3",
                                 "/room/ZZZZZZ", "/room/" + s.code + "A"};
    for (const std::string &target : wrong) EXPECT_EQ(404, status_code(http_get(s.port, target, s.host))) << target;
    std::string eleventh = http_get(s.port, "/room/QQQQQQ", s.host);
    EXPECT_EQ(429, status_code(eleventh));
    EXPECT_EQ("60", header_of(eleventh, "Retry-After"));
    // Then nothing is served to that address for a minute, the room's own code neither.
    EXPECT_EQ(429, status_code(http_get(s.port, "/room/" + s.code, s.host)));
    Socket socket(s.port, "/ws/" + s.code, "http://" + s.host);
    EXPECT_EQ(429, socket.refused_status());
    std::string err;
    stop(s, SIGTERM, &err);
    EXPECT_EQ("clipdemo: 127.0.0.1: more than 10 wrong room codes in a minute: refused for a minute\n", err);
}

TEST_F(ClassroomRefuses, EveryPathButItsOwn) {
    Served s = serve(temp_dir() + "/class.sqlite");
    ASSERT_NE(0, s.port);
    std::string lower = s.code;
    for (char &c : lower) c = (char)tolower((unsigned char)c);
    struct Case {
        std::string target;
        int status;
    } cases[] = {
        {"/room/" + s.code, 200},
        {"/room/" + lower, 200},
        {"/room/" + s.code + "?seed=3&explain&step=2", 200},
        {"/room/" + s.code + "/qr.svg", 200},
        {"/", 404},
        {"/room", 404},
        {"/room/", 404},
        {"/room/" + s.code + "/", 404},
        {"/room/" + s.code + "/page.html", 404},
        {"/room/" + s.code + "/qr.svg?size=2", 404},
        {"/ws/" + s.code, 404},  // without an upgrade
        {"/page.html", 404},
        {"/etc/passwd", 404},
        {"/room/" + s.code + "/../../etc/passwd", 404},
        {"/room/../room/" + s.code, 404},
        {"/room/%2e%2e/%2e%2e/etc/passwd", 404},
        {"/room/" + s.code + "/%2E%2E/%2E%2E/page.html", 404},
        {"/..%2f..%2fetc%2fpasswd", 404},
        {"/room/" + s.code + "%2fqr.svg", 404},
        {"/room/" + s.code + "/qr.svg/..", 404},
        {"//room/" + s.code, 404},
        {"/room/" + s.code + "#x", 404},
        {"http://" + s.host + "/room/" + s.code, 404},
        {"*", 404},
    };
    for (const Case &c : cases) {
        std::string r = http_get(s.port, c.target, s.host);
        EXPECT_EQ(c.status, status_code(r)) << c.target;
        EXPECT_EQ("no-store", header_of(r, "Cache-Control")) << c.target;
        EXPECT_EQ("nosniff", header_of(r, "X-Content-Type-Options")) << c.target;
        if (c.status != 200) {
            EXPECT_EQ("not found\n", body_of(r)) << c.target;
        }
    }
    std::string page = http_get(s.port, "/room/" + s.code, s.host);
    EXPECT_EQ(test_page, body_of(page));
    EXPECT_EQ("text/html; charset=utf-8", header_of(page, "Content-Type"));
#ifdef CLIPDEMO_SERVE
    EXPECT_EQ(clipdemo::page_policy, header_of(page, "Content-Security-Policy"));
#endif
    EXPECT_EQ("image/svg+xml", header_of(http_get(s.port, "/room/" + s.code + "/qr.svg", s.host), "Content-Type"));

    std::string head = http_exchange(s.port, "HEAD /room/" + s.code + " HTTP/1.1\r\nHost: " + s.host +
                                                 "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(200, status_code(head));
    EXPECT_EQ(std::to_string(test_page.size()), header_of(head, "Content-Length"));
    EXPECT_EQ("", body_of(head));
    std::string post = http_exchange(s.port, "POST /room/" + s.code + " HTTP/1.1\r\nHost: " + s.host +
                                                 "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(405, status_code(post));
    EXPECT_EQ("GET, HEAD", header_of(post, "Allow"));
    for (const std::string &bad : {"GET /room/" + s.code + " HTTP/1.1\r\nHost: " + s.host +
                                       "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello",
                                   std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03 a TLS hello\r\n\r\n"),
                                   "GET /room/" + s.code + " HTTP/1.1\r\nX: " + std::string(9000, 'x') + "\r\n\r\n"})
        EXPECT_EQ(400, status_code(http_exchange(s.port, bad))) << bad.substr(0, 40);
    // Two requests on one connection.
    std::string two = http_exchange(s.port, "GET /room/" + s.code + " HTTP/1.1\r\nHost: " + s.host + "\r\n\r\n" +
                                                "GET /nothing HTTP/1.1\r\nHost: " + s.host + "\r\nConnection: close\r\n\r\n");
    EXPECT_NE(std::string::npos, two.find("HTTP/1.1 404 Not Found")) << two;
}

TEST_F(ClassroomRefuses, TheThousandAndFirstStudent) {
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 1100) GTEST_SKIP() << "1100 descriptors cannot be had";
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 4096 : std::min<rlim_t>(limit.rlim_max, 4096);
    setrlimit(RLIMIT_NOFILE, &limit);
    Served s = serve(temp_dir() + "/class.sqlite");
    ASSERT_NE(0, s.port);
    std::vector<std::unique_ptr<Socket>> students;
    for (int i = 0; i < 1000; ++i) students.push_back(student(s, "s" + std::to_string(i)));
    auto one_more = connect(s);
    one_more->send({{"type", "hello"}, {"role", "student"}, {"student", "late"}});
    expect_refused(*one_more, "room-full", 1008, "the 1001st");
    auto t = teacher(s);
    t->send({{"type", "follow"}, {"key", s.key}, {"address", "?seed=9"}});
    for (auto &p : students) ASSERT_EQ((json{{"type", "follow"}, {"address", "?seed=9"}}), p->receive());
}

}  // namespace
