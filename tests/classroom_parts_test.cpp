// The classroom's pure parts by tables: a client's message read with each
// field checked, the wrong codes counted over a minute of a clock of the
// test's own, the results' CSV quoted, --serve's address read, and the
// room's code and secret drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "served.h"

#ifdef CLIPDEMO_SERVE
#include "classroom/listen.h"
#include "classroom/protocol.h"
#include "classroom/results.h"
#include "classroom/routes.h"
#include "classroom/secrets.h"
#endif

namespace {

class ClassroomParts : public WithServe {};

#ifdef CLIPDEMO_SERVE
using namespace clipdemo;

// What was read, in a few words.
std::string said(const Reading &r) {
    if (!r.message)
        return std::string("refused ") + refusal_name(r.refusal) + (r.type ? std::string(" (") + r.type + ")" : "");
    struct {
        std::string operator()(const Hello &m) {
            return m.teacher ? "hello teacher " + m.key : "hello student " + (m.student.empty() ? "-" : m.student);
        }
        std::string operator()(const Follow &m) { return "follow " + m.key + " " + m.address; }
        std::string operator()(const Ask &m) {
            return "ask " + m.key + " " + m.question +
                   (m.kind == Kind::Number ? " number" : " choice " + std::to_string(m.choices));
        }
        std::string operator()(const Again &m) { return "again " + m.key; }
        std::string operator()(const Reveal &m) { return "reveal " + m.key + " " + std::to_string(m.right); }
        std::string operator()(const Answer &m) {
            return "answer " + m.question + " " + std::to_string(m.round) + " " + std::to_string(m.answer);
        }
        std::string operator()(const Results &m) { return "results " + m.key; }
    } name;
    return std::visit(name, *r.message);
}
#endif

TEST_F(ClassroomParts, AMessageIsReadWithEachFieldChecked) {
#ifdef CLIPDEMO_SERVE
    const std::string long_address = "?" + std::string(2047, 'a'), long_question(200, 'q');
    struct Case {
        std::string text, read;
    } cases[] = {
        {R"({"type":"hello","role":"teacher","key":"k1"})", "hello teacher k1"},
        {R"({"type":"hello","role":"student","student":"Ann_1-b"})", "hello student Ann_1-b"},
        {R"({"type":"hello","role":"student"})", "hello student -"},
        {R"({"type":"hello","role":"student","student":"abcdefghijklmnopqrstuvwxyz012345"})",
         "hello student abcdefghijklmnopqrstuvwxyz012345"},
        {R"({"type":"hello","role":"student","student":"abcdefghijklmnopqrstuvwxyz0123456"})",
         "refused bad-message (hello)"},
        {R"({"type":"hello","role":"student","student":""})", "refused bad-message (hello)"},
        {R"({"type":"hello","role":"student","student":"an n"})", "refused bad-message (hello)"},
        {R"({"type":"hello","role":"student","student":7})", "refused bad-message (hello)"},
        {R"({"type":"hello","role":"guest"})", "refused bad-message (hello)"},
        {R"({"type":"hello","role":"teacher","key":""})", "refused bad-message (hello)"},
        {R"({"type":"follow","key":"k","address":"?seed=3&explain&step=4"})", "follow k ?seed=3&explain&step=4"},
        {R"({"type":"follow","key":"k","address":"?polygon=200,100+300,200%20250,164&edge=3"})",
         "follow k ?polygon=200,100+300,200%20250,164&edge=3"},
        {R"({"type":"follow","key":"k","address":""})", "follow k "},
        {R"({"type":"follow","key":"k","address":")" + long_address + "\"}", "follow k " + long_address},
        {R"({"type":"follow","key":"k","address":"?)" + long_address.substr(1) + "a\"}",
         "refused bad-message (follow)"},
        {R"({"type":"follow","key":"k","address":"seed=3"})", "refused bad-message (follow)"},
        {R"({"type":"follow","key":"k","address":"?seed=3#x"})", "refused bad-message (follow)"},
        {R"({"type":"follow","key":"k","address":"?a=<b>"})", "refused bad-message (follow)"},
        {R"({"type":"follow","key":"k","address":"?a=\"b"})", "refused bad-message (follow)"},
        {R"({"type":"follow","key":"k","address":"?a=%2"})", "refused bad-message (follow)"},
        {R"({"type":"follow","key":"k","address":"?a=%zz"})", "refused bad-message (follow)"},
        {R"({"type":"follow","key":"k","address":"?a b"})", "refused bad-message (follow)"},
        {R"({"type":"follow","key":"k","address":"?a=\u00e9"})", "refused bad-message (follow)"},
        {R"({"type":"follow","address":"?a"})", "refused bad-message (follow)"},
        {R"({"type":"ask","key":"k","question":"top 3","kind":"choice","choices":4})", "ask k top 3 choice 4"},
        {R"({"type":"ask","key":"k","question":"corners","kind":"number"})", "ask k corners number"},
        {R"({"type":"ask","key":"k","question":"corners","kind":"number","choices":99})", "ask k corners number"},
        {R"({"type":"ask","key":"k","question":")" + long_question + R"(","kind":"number"})",
         "ask k " + long_question + " number"},
        {R"({"type":"ask","key":"k","question":")" + long_question + R"(q","kind":"number"})",
         "refused bad-message (ask)"},
        {R"({"type":"ask","key":"k","question":"a\nb","kind":"number"})", "refused bad-message (ask)"},
        {R"({"type":"ask","key":"k","question":"","kind":"number"})", "refused bad-message (ask)"},
        {R"({"type":"ask","key":"k","question":"q","kind":"choice","choices":1})", "refused bad-message (ask)"},
        {R"({"type":"ask","key":"k","question":"q","kind":"choice","choices":11})", "refused bad-message (ask)"},
        {R"({"type":"ask","key":"k","question":"q","kind":"choice"})", "refused bad-message (ask)"},
        {R"({"type":"ask","key":"k","question":"q","kind":"text"})", "refused bad-message (ask)"},
        {R"({"type":"again","key":"k"})", "again k"},
        {R"({"type":"reveal","key":"k","right":9999})", "reveal k 9999"},
        {R"({"type":"reveal","key":"k","right":10000})", "refused bad-message (reveal)"},
        {R"({"type":"reveal","key":"k","right":-1})", "refused bad-message (reveal)"},
        {R"({"type":"reveal","key":"k"})", "refused bad-message (reveal)"},
        {R"({"type":"answer","question":"top 3","round":1,"answer":2})", "answer top 3 1 2"},
        {R"({"type":"answer","question":"top 3","round":1,"answer":0,"key":"ignored"})", "answer top 3 1 0"},
        {R"({"type":"answer","question":"top 3","round":0,"answer":2})", "refused bad-message (answer)"},
        {R"({"type":"answer","question":"top 3","round":1001,"answer":2})", "refused bad-message (answer)"},
        {R"({"type":"answer","question":"top 3","round":1,"answer":2.0})", "refused bad-message (answer)"},
        {R"({"type":"answer","question":"top 3","round":1,"answer":true})", "refused bad-message (answer)"},
        {R"({"type":"answer","question":"top 3","round":1,"answer":18446744073709551615})",
         "refused bad-message (answer)"},
        {R"({"type":"answer","question":"top 3","round":1})", "refused bad-message (answer)"},
        {R"({"type":"results","key":"k"})", "results k"},
        {R"({"type":"results","key":")" + std::string(65, 'k') + "\"}", "refused bad-message (results)"},
        {R"({"type":"Hello","role":"student"})", "refused bad-message"},
        {R"({"role":"student"})", "refused bad-message"},
        {R"({"type":["hello"]})", "refused bad-message"},
        {R"(["hello"])", "refused bad-message"},
        {R"({"type":"hello","role":"student"} x)", "refused bad-message"},
        {"{\"type\":\"hello\",\"role\":\"student\",\"student\":\"\xff\"}", "refused bad-message"},
        {"", "refused bad-message"},
        {std::string(4097, ' '), "refused too-long"},
    };
    for (const Case &c : cases) EXPECT_EQ(c.read, said(read_message(c.text))) << c.text.substr(0, 120);
#endif
}

TEST_F(ClassroomParts, WrongCodesAreCountedOverAMinute) {
#ifdef CLIPDEMO_SERVE
    using namespace std::chrono;
    WrongCodes codes;
    WrongCodes::Clock::time_point t0{hours(1)};
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(codes.wrong("10.0.0.1", t0 + seconds(5 * i))) << i;
    EXPECT_FALSE(codes.refused("10.0.0.1", t0 + seconds(50)));
    // The 11th within the minute is one too many, refused for a minute from it.
    EXPECT_TRUE(codes.wrong("10.0.0.1", t0 + seconds(55)));
    EXPECT_TRUE(codes.refused("10.0.0.1", t0 + seconds(114)));
    EXPECT_FALSE(codes.refused("10.0.0.2", t0 + seconds(56))) << "another address";
    EXPECT_FALSE(codes.refused("10.0.0.1", t0 + seconds(115)));
    // Then the last minute's count alone: those of 65 s ago and before are gone.
    EXPECT_FALSE(codes.wrong("10.0.0.1", t0 + seconds(115)));

    // Ten a minute, however long, are never too many.
    WrongCodes steady;
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(steady.wrong("10.0.0.3", t0 + seconds(6 * i) + milliseconds(1))) << i;
    // And each address its own count.
    WrongCodes many;
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(many.wrong("10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250), t0));
#endif
}

TEST_F(ClassroomParts, TheResultsAreQuotedAsRfc4180Says) {
#ifdef CLIPDEMO_SERVE
    std::vector<ResultRow> rows = {
        {1, "top 3", "?seed=3&step=4", 2, true, 2, "ann", "2026-03-02T09:15:00Z"},
        {1, "top 3", "?seed=3&step=4", 1, true, 2, "bob", "2026-03-02T09:15:01Z"},
        {2, "a, \"b\"", "?polygon=1,2+3,4+5,6&edge=2&step=12", 7, false, 0, "c-d_e", "2026-03-02T09:16:00Z"},
        {1, "x", "", 0, false, 0, "f", "2026-03-02T09:17:00Z"},
        // What a spreadsheet would run as a formula stays text.
        {1, "=HYPERLINK(\"x\")", "", 0, false, 0, "-2+3", "2026-03-02T09:18:00Z"},
        {1, "@x", "", 0, false, 0, "+1", "2026-03-02T09:19:00Z"},
    };
    EXPECT_EQ("round,question,address,step,answer,right,student,time\r\n"
              "1,top 3,?seed=3&step=4,4,2,1,ann,2026-03-02T09:15:00Z\r\n"
              "1,top 3,?seed=3&step=4,4,1,0,bob,2026-03-02T09:15:01Z\r\n"
              "2,\"a, \"\"b\"\"\",\"?polygon=1,2+3,4+5,6&edge=2&step=12\",12,7,,c-d_e,2026-03-02T09:16:00Z\r\n"
              "1,x,,,0,,f,2026-03-02T09:17:00Z\r\n"
              "1,\"'=HYPERLINK(\"\"x\"\")\",,,0,,'-2+3,2026-03-02T09:18:00Z\r\n"
              "1,'@x,,,0,,'+1,2026-03-02T09:19:00Z\r\n",
              results_csv(rows));
    struct Case {
        const char *address, *step;
    } steps[] = {{"?step=3", "3"}, {"?seed=1&step=5&edge=2", "5"}, {"?seed=1&nextstep=5", ""},
                 {"?seed=1&edges", ""}, {"?step=", ""}, {"?a=1&step=2&step=3", "2"}, {"", ""}};
    for (const Case &c : steps) EXPECT_EQ(c.step, step_of(c.address)) << c.address;
#endif
}

TEST_F(ClassroomParts, TheServeAddressAndTheRoomsSecrets) {
#ifdef CLIPDEMO_SERVE
    struct Case {
        const char *value, *address;
        int port;
    } cases[] = {{"8080", "127.0.0.1", 8080}, {"0", "127.0.0.1", 0}, {"0.0.0.0:80", "0.0.0.0", 80},
                 {"192.168.1.20:65535", "192.168.1.20", 65535}, {"00080", "127.0.0.1", 80}};
    for (const Case &c : cases) {
        Listen where;
        char why[200] = "";
        ASSERT_TRUE(read_listen(c.value, where, why, sizeof why)) << c.value << ": " << why;
        EXPECT_EQ(c.address, where.address) << c.value;
        EXPECT_EQ(c.port, where.port) << c.value;
    }
    EXPECT_EQ("192.168.1.20", reachable_host("192.168.1.20"));
    EXPECT_NE("0.0.0.0", reachable_host("0.0.0.0"));

    std::set<std::string> codes;
    for (int i = 0; i < 1000; ++i) {
        std::string code = new_room_code();
        ASSERT_EQ(6u, code.size());
        for (char c : code) ASSERT_NE(nullptr, strchr(code_letters, c)) << code;
        codes.insert(code);
    }
    EXPECT_GT(codes.size(), 990u) << "codes drawn at random";
    EXPECT_EQ(nullptr, strpbrk(code_letters, "ILO"));
    std::string secret = new_secret();
    EXPECT_EQ(32u, secret.size());
    EXPECT_EQ(std::string::npos, secret.find_first_not_of("0123456789abcdef"));
    EXPECT_NE(secret, new_secret());
    EXPECT_TRUE(same_secret(secret, secret));
    EXPECT_FALSE(same_secret(secret.substr(0, 31), secret));
    EXPECT_FALSE(same_secret(secret + "0", secret));
    EXPECT_FALSE(same_secret("", secret));
    EXPECT_TRUE(names_room("hjkmnp", "HJKMNP"));
    EXPECT_FALSE(names_room("HJKMN", "HJKMNP"));
#endif
}

}  // namespace
