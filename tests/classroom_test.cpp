// The classroom end to end: the real clipdemo --serve and raw clients, a
// teacher and students; the students follow the teacher's step, answer,
// see the spread once revealed; rounds kept apart; the room, its URLs and
// every answer kept through kill -9; the end by a quit signal; the URLs of
// a server on every interface; the reasons it does not start.
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "served.h"

namespace {

using json = nlohmann::json;

// The fixture adds nothing to WithServe; the empty subclass gives these tests a suite name of
// their own to filter by.
class Classroom : public WithServe {};

// The teacher's question, carrying the key. A choices of 0 stands for a number question and leaves
// the choices field out: ask(s, "top 3", 4) sends kind choice with choices 4, ask(s, "corners
// after top", 0) sends kind number alone.
json ask(const Served &s, const std::string &question, int choices) {
    json m = {{"type", "ask"}, {"key", s.key}, {"question", question}};
    if (choices) {
        m["kind"] = "choice";
        m["choices"] = choices;
    } else {
        m["kind"] = "number";
    }
    return m;
}

// The message names the round but not the student: who answers follows from the id the connection
// took in its hello.
json answer(const std::string &question, int round, int value) {
    return {{"type", "answer"}, {"question", question}, {"round", round}, {"answer", value}};
}

// The count is of students with an answer in that round, while of is of students connected now, so
// after a restart it can be 3 of 0.
json answered(const std::string &question, int round, int count, int of) {
    return {{"type", "answered"}, {"question", question}, {"round", round}, {"count", count}, {"of", of}};
}

// Each row of the CSV after its header, by student: the fields after the
// address and its step (answer, right) and the time's form.
void expect_rows(const std::string &csv, const std::string &prefix, const std::map<std::string, std::string> &by_student) {
    std::vector<std::string> rows = csv_rows(csv);
    // The extra one is the header, so rows[0] exists even when no student is expected. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(by_student.size() + 1, rows.size()) << csv;
    EXPECT_EQ("round,question,address,step,answer,right,student,time", rows[0]);
    std::map<std::string, std::string> seen;
    for (size_t i = 1; i < rows.size(); ++i) {
        std::smatch m;
        // The first group is greedy and the three after it take no commas, so the split is found
        // from the end of the row. In "1,top 3,?seed=3,4,2,1,ID,time" the prefix is "1,top
        // 3,?seed=3,4", then answer 2, right 1 and the id; a comma inside the prefix does no harm.
        ASSERT_TRUE(std::regex_match(rows[i], m, std::regex("(.*),([^,]*),([^,]*),([^,]*),"
                                                            "(\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ)")))
            << rows[i];
        // One prefix holds for all rows, so this helper fits a CSV with a single question and
        // round, answered at one address.
        EXPECT_EQ(prefix, m[1].str()) << rows[i];
        // An id may begin with -, which the CSV keeps from a spreadsheet's
        // formula by a ' before it.
        std::string id = m[4];
        // rfind from position 0 can match only at the start. "'-ab" becomes "-ab" again, the id as
        // the student was told it.
        if (id.rfind("'-", 0) == 0) id.erase(0, 1);
        seen[id] = m[2].str() + "," + m[3].str();
    }
    // Comparing maps leaves the order of rows free. A student listed twice would fill one entry
    // only, and as the row count is already checked, another would then be missing here.
    EXPECT_EQ(by_student, seen);
}

TEST_F(Classroom, StudentsFollowTheTeacherAnswerAndSeeTheSpreadOnceRevealed) {
    Served s = serve(temp_dir() + "/class.sqlite");
    ASSERT_NE(0, s.port);
    EXPECT_EQ(32u, s.key.size()) << s.teacher;
    // Six capitals without I, L and O.
    EXPECT_TRUE(std::regex_match(s.code, std::regex("[A-HJKMNP-Z]{6}"))) << s.code;

    auto t = teacher(s);
    std::unique_ptr<Socket> pupils[3];
    std::string ids[3];
    for (int i = 0; i < 3; ++i) {
        // With an empty id the server makes one up, which student() hands back for the CSV check
        // at the end.
        pupils[i] = student(s, "", &ids[i]);
        EXPECT_TRUE(std::regex_match(ids[i], std::regex("[A-Za-z0-9_-]{16}"))) << ids[i];
        // Messages are read strictly in turn, so each present has to be taken here or it would
        // turn up in place of a later expected message.
        EXPECT_EQ((json{{"type", "present"}, {"students", i + 1}}), t->receive());
    }
    EXPECT_NE(ids[0], ids[1]);

    // The teacher's steps reach every student, in order.
    const std::string last = "?seed=3&explain&step=4";
    for (const std::string &address : {std::string("?seed=3&explain"), std::string("?seed=3&explain&step=2"), last}) {
        t->send({{"type", "follow"}, {"key", s.key}, {"address", address}});
        // Only the students are read: the teacher's next message below is the question, so its own
        // follow is not echoed to it.
        for (auto &p : pupils) EXPECT_EQ((json{{"type", "follow"}, {"address", address}}), p->receive());
    }

    t->send(ask(s, "top 3", 4));
    json asked = {{"type", "asked"}, {"question", "top 3"}, {"kind", "choice"}, {"choices", 4}, {"round", 1}};
    EXPECT_EQ(asked, t->receive());
    // The opening count goes to the teacher alone, after the question; 3 is the number of students
    // connected.
    EXPECT_EQ(answered("top 3", 1, 0, 3), t->receive());
    for (auto &p : pupils) EXPECT_EQ(asked, p->receive());

    // The teacher hears how many answered, never what; a second answer of
    // a student replaces its first.
    pupils[0]->send(answer("top 3", 1, 2));
    EXPECT_EQ(answered("top 3", 1, 1, 3), t->receive());
    pupils[1]->send(answer("top 3", 1, 1));
    EXPECT_EQ(answered("top 3", 1, 2, 3), t->receive());
    pupils[1]->send(answer("top 3", 1, 2));
    // The replaced answer still brings a message, but the count stays at 2 since it counts
    // students and not sends.
    EXPECT_EQ(answered("top 3", 1, 2, 3), t->receive());
    pupils[2]->send(answer("top 3", 1, 0));
    EXPECT_EQ(answered("top 3", 1, 3, 3), t->receive()) << "3 of 3 answered";

    t->send({{"type", "reveal"}, {"key", s.key}, {"right", 2}});
    // For a choice question the spread has one place per choice, with zeros for those not taken.
    // The last answers 2, 2 and 0 give 1, 0, 2, 0; the second student's first answer of 1 is gone.
    json revealed = {{"type", "revealed"}, {"question", "top 3"}, {"round", 1}, {"right", 2}, {"spread", {1, 0, 2, 0}}};
    EXPECT_EQ(revealed, t->receive());
    // What each student answered last. Only the students' copy of the reveal has yours; the
    // teacher's is compared without it.
    const int yours[3] = {2, 2, 0};
    for (int i = 0; i < 3; ++i) {
        json own = revealed;
        own["yours"] = yours[i];
        EXPECT_EQ(own, pupils[i]->receive()) << i;
    }

    t->send({{"type", "results"}, {"key", s.key}});
    json results = t->receive();
    ASSERT_EQ("results", results.value("type", "")) << results;
    // The step column, 4, comes from step=4 in the address followed when the question was asked.
    // The right column is 1 for an answer equal to the revealed 2, else 0.
    expect_rows(results["csv"], "1,top 3," + last + ",4", {{ids[0], "2,1"}, {ids[1], "2,1"}, {ids[2], "0,0"}});

    // A student leaving is told to the teacher.
    pupils[2].reset();
    EXPECT_EQ((json{{"type", "present"}, {"students", 2}}), t->receive());
}

// A number question asked again after the reveal: the second round's answers
// apart from the first's, the spread as values and counts, and a client
// coming back told each round as it was told it, with its own answers.
TEST_F(Classroom, RoundsAreKeptApartAndAClientComingBackCatchesUp) {
    Served s = serve(temp_dir() + "/class.sqlite");
    ASSERT_NE(0, s.port);
    auto t = teacher(s);
    auto a = student(s, "ann");
    auto b = student(s, "bob");
    // Both joins are taken off the teacher's queue, so the later reads start from the question.
    t->receive_until("present"), t->receive_until("present");
    // The address is set before the question because the answers are recorded under it, with step
    // 2 in the CSV.
    t->send({{"type", "follow"}, {"key", s.key}, {"address", "?case=u&step=2"}});
    a->receive(), b->receive();

    t->send(ask(s, "corners after top", 0));
    json asked = {{"type", "asked"}, {"question", "corners after top"}, {"kind", "number"}, {"round", 1}};
    EXPECT_EQ(asked, a->receive());
    b->receive();
    // Skips the teacher's own copy of the question and stops at the count of 0.
    t->receive_until("answered");
    a->send(answer("corners after top", 1, 7));
    b->send(answer("corners after top", 1, 12));
    // One count for each answer. The two answers travel on separate sockets and may arrive in
    // either order, so only their number is relied on.
    t->receive(), t->receive();
    t->send({{"type", "reveal"}, {"key", s.key}, {"right", 7}});
    // For a number question the spread lists pairs of value and count, for the values given. The
    // pairs begin with numbers, so the json library builds arrays from the braces and not an
    // object.
    json revealed = {{"type", "revealed"}, {"question", "corners after top"}, {"round", 1}, {"right", 7},
                     {"spread", {{7, 1}, {12, 1}}}};
    EXPECT_EQ(revealed, t->receive());
    a->receive(), b->receive();

    // The message names no question: the current one is asked again, with the round as the only
    // change.
    t->send({{"type", "again"}, {"key", s.key}});
    json again = asked;
    again["round"] = 2;
    EXPECT_EQ(again, t->receive());
    // The new round starts from 0 although both students answered the first one.
    EXPECT_EQ(answered("corners after top", 2, 0, 2), t->receive());
    EXPECT_EQ(again, a->receive());
    EXPECT_EQ(again, b->receive());
    b->send(answer("corners after top", 2, 7));
    EXPECT_EQ(answered("corners after top", 2, 1, 2), t->receive());

    // Ann's phone sleeps and wakes: the same id, the rounds as they were.
    a.reset();
    // Waiting for this shows that the server has seen Ann leave before she returns, so the count
    // goes from 2 to 1 and back in a known order.
    EXPECT_EQ((json{{"type", "present"}, {"students", 1}}), t->receive());
    // The hello is sent by hand because student() reads the welcome itself, and here the whole
    // catch-up is to be checked.
    auto back = connect(s);
    back->send({{"type", "hello"}, {"role", "student"}, {"student", "ann"}});
    json own1 = asked;
    own1["yours"] = 7;
    json revealed1 = revealed;
    revealed1["yours"] = 7;
    // The order is that of the events: the address, round 1 with her 7, its reveal with her 7,
    // then round 2 without yours, since she has not answered it.
    std::vector<json> caught = {
        {{"type", "welcome"}, {"role", "student"}, {"room", s.code}, {"student", "ann"}},
        {{"type", "follow"}, {"address", "?case=u&step=2"}}, own1, revealed1, again};
    for (const json &m : caught) EXPECT_EQ(m, back->receive());
    EXPECT_EQ((json{{"type", "present"}, {"students", 2}}), t->receive());

    // Bob's round 2 answer is his alone: the sentinel of a follow comes next.
    t->send({{"type", "follow"}, {"key", s.key}, {"address", "?case=u&step=3"}});
    EXPECT_EQ((json{{"type", "follow"}, {"address", "?case=u&step=3"}}), back->receive());

    // A second teacher's page catches up with the counts.
    auto second = connect(s);
    second->send({{"type", "hello"}, {"role", "teacher"}, {"key", s.key}});
    // A teacher gets no yours but the number of students and a count after each question: 2 of 2
    // for round 1, 1 of 2 for round 2.
    std::vector<json> teacher_caught = {
        {{"type", "welcome"}, {"role", "teacher"}, {"room", s.code}},
        {{"type", "follow"}, {"address", "?case=u&step=3"}},
        {{"type", "present"}, {"students", 2}},
        asked, answered("corners after top", 1, 2, 2), revealed, again, answered("corners after top", 2, 1, 2)};
    for (const json &m : teacher_caught) EXPECT_EQ(m, second->receive());

    t->send({{"type", "results"}, {"key", s.key}});
    std::vector<std::string> rows = csv_rows(t->receive_until("results").back()["csv"]);
    std::vector<std::string> fields;
    // Cuts off the time, the last field, which differs from run to run; starting at 1 skips the
    // header.
    for (size_t i = 1; i < rows.size(); ++i) fields.push_back(rows[i].substr(0, rows[i].rfind(',')));
    // Sorted so that the check does not hang on the order in which the answers were stored.
    std::sort(fields.begin(), fields.end());
    // Round 2 was not revealed, so its right field is empty, as in "7,,bob"; it is not 0.
    EXPECT_EQ((std::vector<std::string>{"1,corners after top,?case=u&step=2,2,12,0,bob",
                                        "1,corners after top,?case=u&step=2,2,7,1,ann",
                                        "2,corners after top,?case=u&step=2,2,7,,bob"}),
              fields);
}

TEST_F(Classroom, KillNineAndANewStartKeepTheRoomItsUrlsAndEveryAnswer) {
    std::string db = temp_dir() + "/class.sqlite";
    Served s = serve(db);
    ASSERT_NE(0, s.port);
    auto t = teacher(s);
    std::string ids[3];
    {
        // The sockets live in this block only, so the students are gone before the server starts
        // again.
        std::unique_ptr<Socket> pupils[3];
        for (int i = 0; i < 3; ++i) pupils[i] = student(s, "", &ids[i]);
        t->send({{"type", "follow"}, {"key", s.key}, {"address", "?seed=3&step=2"}});
        t->send(ask(s, "top 3", 4));
        t->receive_until("answered");
        for (int i = 0; i < 3; ++i) pupils[i]->send(answer("top 3", 1, i));
        // The kill has to wait for a count of 3, since only that shows the server has taken every
        // answer. Earlier counts are read past.
        std::vector<json> got = t->receive_until("answered");
        while (got.back().value("count", 0) < 3) got = t->receive_until("answered");
        EXPECT_EQ(answered("top 3", 1, 3, 3), got.back());
        std::string err;
        // SIGKILL cannot be caught, so the server gets no chance to close its database; the status
        // is 128 + 9 = 137.
        EXPECT_EQ(128 + SIGKILL, stop(s, SIGKILL, &err)) << err;
    }

    Served again = serve(db);
    ASSERT_NE(0, again.port);
    EXPECT_EQ(s.code, again.code);
    EXPECT_EQ(s.key, again.key) << "the teacher's URL works again";
    auto back = teacher(again);
    EXPECT_EQ((json{{"type", "asked"}, {"question", "top 3"}, {"kind", "choice"}, {"choices", 4}, {"round", 1}}),
              back->receive());
    // The 3 comes from the database, the 0 from the connections, of which the new server has none
    // yet.
    EXPECT_EQ(answered("top 3", 1, 3, 0), back->receive()) << "all three answers, none of them here";

    // A student comes back by itself with its answer, and the round goes on.
    auto returning = connect(again);
    returning->send({{"type", "hello"}, {"role", "student"}, {"student", ids[1]}});
    std::vector<json> caught = returning->receive_until("asked");
    // Place 0 is the welcome; at throws when the catch-up is shorter than that.
    EXPECT_EQ((json{{"type", "follow"}, {"address", "?seed=3&step=2"}}), caught.at(1));
    // Student 1 answered with its own index, 1; the default of -1 stands for a missing yours.
    EXPECT_EQ(1, caught.back().value("yours", -1)) << caught.back();
    back->receive_until("present");
    returning->send(answer("top 3", 1, 3));
    // The new answer 3 replaces the 1 from before the kill, so the count stays at 3, now with one
    // student connected.
    EXPECT_EQ(answered("top 3", 1, 3, 1), back->receive());

    back->send({{"type", "results"}, {"key", again.key}});
    // No reveal was made, so right is empty and each value ends in a comma.
    expect_rows(back->receive()["csv"], "1,top 3,?seed=3&step=2,2", {{ids[0], "0,"}, {ids[1], "3,"}, {ids[2], "2,"}});
}

// Ctrl-C and SIGTERM end the server with 128 + the signal, the database
// closed whole: a new start has it all. The default database is the
// owner's alone, in XDG_STATE_HOME.
TEST_F(Classroom, AQuitSignalEndsItWithEverythingSaved) {
    std::string dir = temp_dir();
    // Set before any start, since the server takes the environment of this process.
    setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    ASSERT_EQ(0, mkdir((dir + "/state").c_str(), 0755));
    for (int sig : {SIGINT, SIGTERM}) {
        Served s = serve("");
        ASSERT_NE(0, s.port);
        auto t = teacher(s);
        // The signal's number makes the address differ between the two passes, which share a
        // database: finding ?seed=15 after SIGTERM cannot be a leftover of the SIGINT pass.
        t->send({{"type", "follow"}, {"key", s.key}, {"address", "?seed=" + std::to_string(sig)}});
        auto p = student(s);
        // Reading the follow also makes sure that the server has handled it before the signal is
        // sent.
        EXPECT_EQ((json{{"type", "follow"}, {"address", "?seed=" + std::to_string(sig)}}), p->receive());
        // Sent directly so that both clients can read how they are closed before the process is
        // waited for.
        kill(s.running.pid, sig);
        // 1001 is the WebSocket close code for an endpoint going away.
        EXPECT_EQ((json{{"closed", 1001}}), p->receive()) << "going away";
        EXPECT_EQ((json{{"closed", 1001}}), t->receive_until("closed").back());
        std::string err;
        // The signal was sent above, so stop gets 0. The status is 130 for SIGINT and 143 for
        // SIGTERM.
        EXPECT_EQ(128 + sig, stop(s, 0, &err));
        EXPECT_EQ("", err);
        Served again = serve("");
        ASSERT_NE(0, again.port);
        // Compared from /room/ on, which leaves out the host and the port, as the port may differ
        // between starts.
        EXPECT_EQ(s.teacher.substr(s.teacher.find("/room/")), again.teacher.substr(again.teacher.find("/room/")));
        auto q = student(again);
        EXPECT_EQ((json{{"type", "follow"}, {"address", "?seed=" + std::to_string(sig)}}), q->receive());
    }
    struct stat st;
    ASSERT_EQ(0, stat((dir + "/state/clipdemo").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
    ASSERT_EQ(0, stat((dir + "/state/clipdemo/classroom.sqlite").c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

// On every interface the URLs name an address of this machine, not
// 0.0.0.0, that serves the room.
TEST_F(Classroom, OnEveryInterfaceTheUrlsNameAnAddressThatAnswers) {
    std::string dir = temp_dir();
    // The unnamed stream closes at the end of the statement, so the page is fully written before
    // the server starts.
    std::ofstream(dir + "/page.html") << test_page;
    int out[2];
    ASSERT_EQ(0, pipe(out));
    Running running = start_program({"--serve=0.0.0.0:0", "--serve-db=" + dir + "/class.sqlite",
                                     "--serve-page=" + dir + "/page.html"},
                                    CLIPDEMO_BUILD_DIR, out[1]);
    // With this copy of the write end closed, a server that exits early gives end of file;
    // otherwise the read below would wait for ever.
    close(out[1]);
    // Read byte by byte up to the second newline, so that no read waits on a server that has
    // nothing more to print.
    std::string text;
    char c;
    while (std::count(text.begin(), text.end(), '\n') < 2 && read(out[0], &c, 1) == 1) text += c;
    close(out[0]);
    char host[64] = "";
    unsigned port = 0;
    std::string students = lines_of(text).at(1);
    // The width 63 leaves room for the closing null in host[64], and the set of digits and dots
    // accepts only a numeric address.
    ASSERT_EQ(2, sscanf(students.c_str(), "students: http://%63[0-9.]:%u/room/", host, &port)) << students;
    EXPECT_STRNE("0.0.0.0", host);
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ASSERT_EQ(1, inet_pton(AF_INET, host, &to.sin_addr));
    // Connection: close makes the server end the connection after its response, which is what ends
    // the read loop below.
    std::string request = "GET " + students.substr(students.find("/room/")) + " HTTP/1.1\r\nHost: " + host + ":" +
                          std::to_string(port) + "\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(0, connect(fd, (sockaddr *)&to, sizeof to)) << host;
    ASSERT_EQ((ssize_t)request.size(), write(fd, request.data(), request.size()));
    std::string response;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) response.append(buffer, n);
    close(fd);
    EXPECT_EQ(200, status_code(response));
    EXPECT_EQ(test_page, body_of(response));
    kill(running.pid, SIGTERM);
    EXPECT_EQ(128 + SIGTERM, wait_program(running));
}

TEST_F(Classroom, SaysWhyItCannotStart) {
    std::string dir = temp_dir(), db = dir + "/class.sqlite";
    // This server keeps running through the test: it holds the database for the first case and the
    // port for the second.
    Served first = serve(db);
    ASSERT_NE(0, first.port);
    std::ofstream(dir + "/page.html") << test_page;
    std::ofstream(dir + "/notes.txt") << "not a database\n";
    const std::string page = "--serve-page=" + dir + "/page.html";
    // The err is kept without the program's name and the newline, which the loop adds. Each case
    // spoils one argument and keeps the rest usable, so the message can only come from that one;
    // the port case, for instance, has a database of its own.
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--serve=127.0.0.1:0", "--serve-db=" + db, page},
         "the classroom's database " + db + " is in use by another clipdemo --serve"},
        {{"--serve=127.0.0.1:" + std::to_string(first.port), "--serve-db=" + dir + "/other.sqlite", page},
         "--serve cannot listen on 127.0.0.1:" + std::to_string(first.port) + ": Address already in use"},
        {{"--serve=127.0.0.1:0", "--serve-db=" + dir + "/notes.txt", page},
         "the classroom's database " + dir + "/notes.txt: file is not a database"},
        {{"--serve=127.0.0.1:0", "--serve-db=" + dir + "/none/class.sqlite", page},
         "cannot open the classroom's database " + dir + "/none/class.sqlite: No such file or directory"},
        {{"--serve=127.0.0.1:0", "--serve-db=" + dir + "/other.sqlite", "--serve-page=" + dir + "/missing.html"},
         "cannot read the page " + dir + "/missing.html: No such file or directory"},
        {{"--serve=127.0.0.1:0", "--serve-db=" + dir + "/other.sqlite", "--serve-page=" + dir},
         "cannot read the page " + dir + ": not a regular file"},
    };
    for (const Case &c : cases) {
        Outcome r = run_program(c.args, "");
        EXPECT_EQ(1, r.status) << c.err;
        // No URLs are printed when the start fails.
        EXPECT_EQ("", r.out);
        EXPECT_EQ("clipdemo: " + c.err + "\n", r.err);
    }
    // --serve alone listens on 127.0.0.1:8080, which this test holds (or
    // another program does).
    int held = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(8080);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed bind is no failure of the test: the port is then held by another program and the
    // message is the same.
    if (bind(held, (sockaddr *)&at, sizeof at) == 0) listen(held, 1);
    Outcome taken = run_program({"--serve", "--serve-db=" + dir + "/other.sqlite", page}, "");
    close(held);
    EXPECT_EQ(1, taken.status);
    EXPECT_EQ("clipdemo: --serve cannot listen on 127.0.0.1:8080: Address already in use\n", taken.err);
    // URLs that cannot be written are no start.
    if (access("/dev/full", W_OK) == 0) {
        // Writes to /dev/full fail with no space left. The device is not on every system, hence
        // the check before it.
        Outcome full = run_program({"--serve=127.0.0.1:0", "--serve-db=" + dir + "/other.sqlite", page}, "",
                                   CLIPDEMO_BUILD_DIR, CLIPDEMO_EXE, output_to_dev_full);
        EXPECT_EQ(1, full.status);
        EXPECT_EQ("clipdemo: cannot write to standard output: No space left on device\n", full.err);
    }
    // A program with no page built beside it nor installed names both places.
    std::string alone = temp_dir();
    // The copy stands alone in a fresh directory, so neither place where the program looks for its
    // page has one.
    std::string exe = copy_program(alone);
    Outcome r = run_program({"--serve=127.0.0.1:0", "--serve-db=" + dir + "/other.sqlite"}, "", alone, exe);
    EXPECT_EQ(1, r.status);
    // lexically_normal folds the .. by text alone, without needing the directory to exist:
    // /tmp/x/../share becomes /tmp/share.
    EXPECT_EQ("clipdemo: no page to serve: neither " + alone + "/web/clipdemo.html nor " +
                  std::filesystem::path(alone + "/../share/clipdemo/clipdemo.html").lexically_normal().string() +
                  " is there; build it with web/build (./run --serve does) or give --serve-page=FILE\n",
              r.err);
}

}  // namespace
