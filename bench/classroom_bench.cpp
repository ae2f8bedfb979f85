// The classroom under load: the real clipdemo --serve, its database a
// file, and STUDENTS simulated students (Boost.Beast WebSocket clients in
// this one process) with a teacher. It measures, for the server: the
// connections and hellos; STEPS teacher's steps, each one follow that must
// reach every student, its latency from the teacher's send to each
// student's receipt; every student answering a question at once, all
// counted (0 lost, the results' CSV has a row each) and the time to count
// them; the reveal reaching every student; the server's CPU time and RSS.
// Beside it, in the same run, the same load on a bare server of the same
// library: a WebSocket server that sends a message starting with "*" to
// every connection and any other back to its sender, nothing more.
// Usage: build/classroom_bench [STUDENTS [STEPS]]
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// ---- the bare server, run as this program with --echo

class EchoSession;
// Raw pointers are enough here: a session enters once its handshake is done and leaves in the
// handler of its failed read, which still holds a shared pointer to it. One thread runs all of
// this, so the set needs no lock.
std::set<EchoSession *> echo_sessions;

// Nobody keeps a session by name. The shared pointer captured in each pending handler keeps it
// alive, so it goes when its last read or write handler has finished.
class EchoSession : public std::enable_shared_from_this<EchoSession> {
  public:
    explicit EchoSession(tcp::socket &&socket) : ws(std::move(socket)) {}
    void start() {
        // When the handshake fails the handler returns without starting a read, which drops the
        // last reference and closes the socket.
        ws.async_accept([self = shared_from_this()](beast::error_code e) {
            if (e) return;
            echo_sessions.insert(self.get());
            self->read();
        });
    }
    // A broadcast puts the same shared string in every queue, so the text is not copied for each
    // connection. A message stays at the front until its write is done, so a size of 1 after the
    // push means that no write is running and one must be started; with a larger size the running
    // write gets to it.
    void send(const std::shared_ptr<const std::string> &m) {
        queue.push_back(m);
        if (queue.size() == 1) write();
    }

  private:
    void read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code e, size_t) {
            if (e) {
                echo_sessions.erase(self.get());
                return;
            }
            auto m = std::make_shared<const std::string>(beast::buffers_to_string(self->buffer.data()));
            // async_read appends to the buffer, so without this the next message would come with
            // this one in front of it.
            self->buffer.consume(self->buffer.size());
            // The sender is in the set too, so it gets its own broadcast back. An empty message
            // has no first character to look at and is echoed.
            if (!m->empty() && (*m)[0] == '*')
                for (EchoSession *s : echo_sessions) s->send(m);
            else
                self->send(m);
            self->read();
        });
    }
    void write() {
        ws.text(true);
        // Beast allows one write at a time on a stream, and the buffer only points at the string's
        // bytes. So the front is popped after the write completes, and the next write starts from
        // there.
        ws.async_write(net::buffer(*queue.front()), [self = shared_from_this()](beast::error_code e, size_t) {
            if (e) return;
            self->queue.pop_front();
            if (!self->queue.empty()) self->write();
        });
    }
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::shared_ptr<const std::string>> queue;
};

int echo_server() {
    net::io_context io(1);
    // Port 0 lets the system choose a free port, which is then read back from the acceptor for the
    // printed line.
    tcp::acceptor acceptor(io, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
    net::signal_set signals(io, SIGTERM);
    signals.async_wait([&](beast::error_code, int) { io.stop(); });
    // The lambda names itself through the std::function to wait for the next connection after each
    // one. Its captures by reference hold because io.run() returns before this function's
    // variables go.
    std::function<void()> accept = [&] {
        acceptor.async_accept([&](beast::error_code e, tcp::socket socket) {
            if (!e) {
                socket.set_option(tcp::no_delay(true), e);
                std::make_shared<EchoSession>(std::move(socket))->start();
            }
            accept();
        });
    };
    accept();
    // The same form of line that start() looks for, so that one parser serves both servers. There
    // is no teacher's line, and the key stays empty.
    printf("students: http://127.0.0.1:%u/room/ECHOES\n", acceptor.local_endpoint().port());
    // Standard output is a pipe here and so fully buffered; unflushed, the line would stay in this
    // process while the parent waits for it.
    fflush(stdout);
    io.run();
    return 0;
}

// ---- the server measured: a child process

struct Child {
    pid_t pid = -1;
    // 0 until the students' line has been read; start() takes it as the sign that the server did
    // not come up.
    int port = 0;
    std::string code, key;
};

// Starts argv, standard output read for the URLs clipdemo --serve prints.
Child start(const std::vector<std::string> &args) {
    int out[2];
    if (pipe(out)) abort();
    Child c;
    c.pid = fork();
    // In the child, standard output becomes the pipe before the program is replaced. If execv
    // fails, _exit leaves without running the parent's exit handlers or flushing its copied stdio
    // buffers; the pipe then closes and the parent sees the end of the output.
    if (c.pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        std::vector<char *> argv;
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // With the parent's copy of the write end open, fgets would never see the end of the output of
    // a child that died.
    close(out[1]);
    FILE *lines = fdopen(out[0], "r");
    char line[512];
    while (fgets(line, sizeof line, lines)) {
        unsigned port;
        char code[16], key[64];
        // The starred fields are matched but not stored, so a match counts 1, the key alone. The
        // width 63 leaves room for the terminating zero. This line has to come before the
        // students' line, since that one ends the loop.
        if (sscanf(line, "teacher: http://127.0.0.1:%*u/room/%*6s#key=%63s", key) == 1) c.key = key;
        if (sscanf(line, "students: http://127.0.0.1:%u/room/%15s", &port, code) == 2) {
            c.port = (int)port;
            c.code = code;
            break;
        }
    }
    fclose(lines);
    if (!c.port) {
        fprintf(stderr, "classroom_bench: %s did not start\n", args[0].c_str());
        exit(1);
    }
    return c;
}

// Its CPU time in seconds, user and system, of all its threads, to the
// nanosecond that the scheduler counts (the clock ticks of /proc/PID/stat
// are too coarse for a phase of a few milliseconds); and its RSS now and
// at its peak, in MiB.
double cpu_seconds(pid_t pid) {
    // The first number in a thread's schedstat is its time on a CPU in nanoseconds. A thread that
    // ends between the listing and the reading adds 0.
    double seconds = 0;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto &task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long ns = 0;
        stat >> ns;
        seconds += ns / 1e9;
    }
    return seconds;
}

// The field is given with its colon, and the number is read from after the tab that follows it.
// The kernel counts in kB: "VmRSS:" with 20480 kB gives 20. A field that is not found gives 0.
double memory_mib(pid_t pid, const char *field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return atof(line.c_str() + strlen(field) + 1) / 1024;
    return 0;
}

// ---- the clients

// What a load says and expects: the classroom's protocol, or the bare
// server's.
struct Dialect {
    bool classroom;
    std::string code, key;
    // Step 3 is a follow message with the address "?seed=1&explain&step=3" for the classroom, and
    // "*?seed=1&explain&step=3" for the bare server, whose star makes it a broadcast. The address
    // is the same in both, so the loads differ by the classroom's JSON around it.
    std::string step(int k) const {
        std::string address = "?seed=1&explain&step=" + std::to_string(k);
        return classroom ? R"({"type":"follow","key":")" + key + R"(","address":")" + address + "\"}" : "*" + address;
    }
    bool is_step(std::string_view m) const {
        return classroom ? m.find(R"("type":"follow")") != m.npos : !m.empty() && m[0] == '*';
    }
};

class Client : public std::enable_shared_from_this<Client> {
  public:
    // Several threads run the io_context. The strand keeps one client's handlers from running at
    // the same time, so its buffer and queue need no lock.
    explicit Client(net::io_context &io) : ws(net::make_strand(io)) {}
    // Connects and, for the classroom, says hello and reads the welcome; in
    // this thread, before the others run.
    bool open(int port, const std::string &path, const std::string &hello) {
        beast::error_code e;
        beast::get_lowest_layer(ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), e);
        // Without Nagle's delay a small message leaves at once, and the latencies measured are not
        // those of TCP waiting to fill a packet.
        if (!e) beast::get_lowest_layer(ws).socket().set_option(tcp::no_delay(true), e);
        std::string host = "127.0.0.1:" + std::to_string(port);
        // The handshake carries an Origin header that names the server's own host and port, as a
        // browser would send from a page of that server.
        ws.set_option(websocket::stream_base::decorator(
            [host](websocket::request_type &r) { r.set(beast::http::field::origin, "http://" + host); }));
        if (!e) ws.handshake(host, path, e);
        // With no hello, as for the bare server, the client is ready after the handshake; waiting
        // for a welcome there would block.
        if (e || hello.empty()) return !e;
        ws.text(true);
        ws.write(net::buffer(hello), e);
        // The welcome is read and dropped here, so that the handler given to listen() does not get
        // it.
        beast::flat_buffer welcome;
        if (!e) ws.read(welcome, e);
        return !e;
    }
    // The handler is stored before the first read, which may call it. load() calls this before its
    // threads start, so it need not go through the strand.
    void listen(std::function<void(std::string_view)> on_message) {
        heard = std::move(on_message);
        read();
    }
    void send(std::string message) {
        // The main thread calls send() while other threads run this client's handlers, so the
        // queue is touched only inside the strand. As in the bare server's sessions, a size of 1
        // means that no write is running.
        net::post(ws.get_executor(), [self = shared_from_this(), message = std::move(message)]() mutable {
            self->queue.push_back(std::move(message));
            if (self->queue.size() == 1) self->write();
        });
    }

  private:
    void read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code e, size_t) {
            if (e) return;
            std::string m = beast::buffers_to_string(self->buffer.data());
            self->buffer.consume(self->buffer.size());
            // The handler gets a view of the local string, valid only during the call; what it
            // wants to keep it must copy.
            self->heard(m);
            self->read();
        });
    }
    void write() {
        ws.text(true);
        // Pushing at the back of a deque does not move its other elements, so the front's bytes
        // stay in place while more messages are queued.
        ws.async_write(net::buffer(queue.front()), [self = shared_from_this()](beast::error_code e, size_t) {
            if (e) return;
            self->queue.pop_front();
            if (!self->queue.empty()) self->write();
        });
    }
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::string> queue;
    std::function<void(std::string_view)> heard;
};

// A count the clients' threads raise and the main thread waits on.
class Tally {
  public:
    void reset() {
        std::lock_guard<std::mutex> hold(lock);
        count = 0;
    }
    void add() {
        std::lock_guard<std::mutex> hold(lock);
        ++count;
        changed.notify_all();
    }
    // For a sender that reports a running total instead of single events. The count does not go
    // down, so a smaller total that is handled later does no harm.
    void set_at_least(int n) {
        std::lock_guard<std::mutex> hold(lock);
        count = std::max(count, n);
        changed.notify_all();
    }
    // Waits for n, or 30 seconds; returns what it got to.
    int wait(int n) {
        // The condition is checked under the lock before sleeping, so a count reached before the
        // call returns at once. After a timeout the smaller count is returned, and a lost message
        // shows in the figures instead of hanging the run.
        std::unique_lock<std::mutex> hold(lock);
        changed.wait_for(hold, std::chrono::seconds(30), [&] { return count >= n; });
        return count;
    }

  private:
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The nearest rank of a sorted copy. With 200 values and p = 0.99, 0.99 * 199 + 0.5 is 197.51, so
// the value at index 197; p = 1 gives the largest. No values give 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(p * (v.size() - 1) + 0.5))];
}

struct Figures {
    double connect_ms = 0, rss_connected = 0, rss_peak = 0;
    double step_p50 = 0, step_p99 = 0, step_max = 0, step_last_p99 = 0, cpu_steps_ms = 0;
    int steps_reached = 0, steps_expected = 0;
    // The rows stay -1 for the bare server, which has no results to ask for.
    int answers_counted = 0, rows = -1;
    double answers_ms = 0, cpu_answers_ms = 0;
    double reveal_p99 = 0, reveal_max = 0;
    double cpu_connect_ms = 0, cpu_total = 0;
};

// Runs the phases in turn against one server: connect, steps, answers and, for the classroom, the
// reveal and the results. The main thread sends and waits on the tallies while the pool's threads
// receive. CPU time is read around the connections, the steps and the answers, so each has a
// figure of its own.
Figures load(const Child &server, const Dialect &d, int students, int steps) {
    Figures f;
    net::io_context io;
    double cpu0 = cpu_seconds(server.pid);
    std::string path = "/ws/" + d.code;
    auto teacher = std::make_shared<Client>(io);
    Clock::time_point begun = Clock::now();
    if (!teacher->open(server.port, path,
                       d.classroom ? R"({"type":"hello","role":"teacher","key":")" + d.key + "\"}" : "")) {
        fprintf(stderr, "classroom_bench: the teacher cannot connect\n");
        exit(1);
    }
    std::vector<std::shared_ptr<Client>> pupils;
    for (int i = 0; i < students; ++i) {
        auto c = std::make_shared<Client>(io);
        if (!c->open(server.port, path,
                     d.classroom ? R"({"type":"hello","role":"student","student":"s)" + std::to_string(i) + "\"}" : "")) {
            fprintf(stderr, "classroom_bench: student %d cannot connect\n", i);
            exit(1);
        }
        pupils.push_back(c);
    }
    f.connect_ms = ms(Clock::now() - begun);
    f.cpu_connect_ms = (cpu_seconds(server.pid) - cpu0) * 1000;

    // Each student's time of receipt of each step, and of the reveal.
    std::vector<Clock::time_point> got_step((size_t)steps * students), got_reveal(students);
    // The step under way, set before it is sent. A received step is booked under this number
    // rather than parsed, which works because the steps go out one at a time; -1 means that none
    // has been sent.
    std::atomic<int> current{-1};
    Tally reached, counted;
    std::atomic<bool> revealing{false};
    for (int i = 0; i < students; ++i)
        pupils[i]->listen([&, i](std::string_view m) {
            // Taken before the message is looked at, so that the search in it does not count as
            // latency.
            Clock::time_point now = Clock::now();
            if (d.is_step(m)) {
                int k = current.load();
                // Each step and student has a slot of its own, so the threads do not write to the
                // same one: with 500 students, step 2 of student 7 is slot 1007. The write comes
                // before reached.add(), whose lock makes it visible to the main thread after its
                // wait.
                if (k >= 0) got_step[(size_t)k * students + i] = now;
                reached.add();
            } else if (!d.classroom) {
                counted.add();  // the bare server's echo of an answer
            } else if (m.find(R"("type":"revealed")") != m.npos && revealing) {
                got_reveal[i] = now;
                reached.add();
            } else if (m.find(R"("type":"asked")") != m.npos) {
                reached.add();
            }
        });
    std::string csv;
    teacher->listen([&](std::string_view m) {
        if (m.find(R"("type":"answered")") != m.npos) {
            // The 8 skipped are the characters of "count": with its quotes and colon; atoi stops
            // at the first character that is not a digit.
            size_t at = m.find(R"("count":)");
            if (at != m.npos) counted.set_at_least(atoi(std::string(m.substr(at + 8)).c_str()));
        } else if (m.find(R"("type":"results")") != m.npos) {
            // The text is stored before the tally is raised, since the main thread reads it after
            // its wait. 1 << 30 is above any number of students, so it satisfies whatever count is
            // waited for.
            csv = std::string(m);
            counted.set_at_least(1 << 30);
        }
    });
    std::vector<std::thread> threads;
    // Half the cores, at least 1 and at most 4, so that the clients leave some to the server: 6
    // cores give 3 threads, 12 give 4. An unknown number of cores, reported as 0, gives 1.
    unsigned n = std::min(4u, std::max(1u, std::thread::hardware_concurrency() / 2));
    // The reads begun by listen() are already pending; without them run() would find no work and
    // return at once.
    for (unsigned t = 0; t < n; ++t) threads.emplace_back([&] { io.run(); });
    f.rss_connected = memory_mib(server.pid, "VmRSS:");

    // The steps, one after another: each sent once every student has the one before.
    std::vector<Clock::time_point> sent(steps);
    std::vector<double> latencies, last;
    double cpu1 = cpu_seconds(server.pid);
    for (int k = 0; k < steps; ++k) {
        // The reset, the step's number and the time come before the send, because the first
        // receipts can arrive before send() returns.
        reached.reset();
        current = k;
        sent[k] = Clock::now();
        teacher->send(d.step(k));
        int r = reached.wait(students);
        f.steps_reached += r;
        // The slowest student's latency is the time until the whole class has the step; these are
        // kept apart, one for each step.
        double slowest = 0;
        for (int i = 0; i < students; ++i) {
            double l = ms(got_step[(size_t)k * students + i] - sent[k]);
            latencies.push_back(l);
            slowest = std::max(slowest, l);
        }
        last.push_back(slowest);
    }
    f.steps_expected = steps * students;
    f.cpu_steps_ms = (cpu_seconds(server.pid) - cpu1) * 1000;
    f.step_p50 = percentile(latencies, 0.5);
    f.step_p99 = percentile(latencies, 0.99);
    f.step_max = percentile(latencies, 1);
    f.step_last_p99 = percentile(last, 0.99);

    // A question, and every student answering it at once.
    if (d.classroom) {
        // The answers name this question and its round, so every student must have been asked
        // before the first answer goes out.
        reached.reset();
        teacher->send(R"({"type":"ask","key":")" + d.key + R"(","question":"top 3","kind":"choice","choices":4})");
        reached.wait(students);
    }
    // The tally now starts from zero for the answers, whether the teacher's messages report their
    // total or the echoes are added one by one.
    counted.reset();
    double cpu2 = cpu_seconds(server.pid);
    Clock::time_point asked = Clock::now();
    // i % 4 spreads the answers evenly over the four choices, 0 to 3.
    for (int i = 0; i < students; ++i)
        pupils[i]->send(d.classroom ? R"({"type":"answer","question":"top 3","round":1,"answer":)" +
                                          std::to_string(i % 4) + "}"
                                    : "answer");
    f.answers_counted = counted.wait(students);
    f.answers_ms = ms(Clock::now() - asked);
    f.cpu_answers_ms = (cpu_seconds(server.pid) - cpu2) * 1000;

    if (d.classroom) {
        reached.reset();
        // Set before the reveal is sent, so that a student's handler does not pass over an early
        // receipt.
        revealing = true;
        Clock::time_point revealed = Clock::now();
        teacher->send(R"({"type":"reveal","key":")" + d.key + R"(","right":2})");
        reached.wait(students);
        std::vector<double> r;
        for (Clock::time_point t : got_reveal) r.push_back(ms(t - revealed));
        f.reveal_p99 = percentile(r, 0.99);
        f.reveal_max = percentile(r, 1);
        counted.reset();
        teacher->send(R"({"type":"results","key":")" + d.key + "\"}");
        counted.wait(1);
        // The CSV's rows, its header left out; in JSON its line ends are "\r\n".
        f.rows = -1;
        // The pattern is the four characters backslash, r, backslash, n, hence the step of 4.
        // Counting from -1 leaves the header out: 501 line ends are 500 rows.
        for (size_t at = 0; (at = csv.find("\\r\\n", at)) != std::string::npos; at += 4) ++f.rows;
    }
    f.cpu_total = cpu_seconds(server.pid) - cpu0;
    f.rss_peak = memory_mib(server.pid, "VmHWM:");
    // The handlers refer to this function's variables, so the threads must have ended before it
    // returns.
    io.stop();
    for (std::thread &t : threads) t.join();
    return f;
}

// Waiting for the exit after the signal reaps the child, and means that it no longer uses the CPU
// or its files when the caller goes on.
void stop(const Child &c) {
    kill(c.pid, SIGTERM);
    int status;
    waitpid(c.pid, &status, 0);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 2 && !strcmp(argv[1], "--echo")) return echo_server();
    int students = argc > 1 ? atoi(argv[1]) : 500, steps = argc > 2 ? atoi(argv[2]) : 200;
    if (students < 1 || students > 1000 || steps < 1) {
        fprintf(stderr, "usage: classroom_bench [STUDENTS (1 to 1000) [STEPS]]\n");
        return 2;
    }
    // Both ends of every connection are in this machine's descriptors.
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    // Raised from the soft to the hard limit before the servers start, since a child inherits it.
    // With 1000 students this process and the server each hold 1001 connections.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // A write to a closed connection then returns an error instead of ending the process. The
    // setting survives fork and execv, so the servers start with it as well.
    signal(SIGPIPE, SIG_IGN);

    // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the
    // X's.
    char scratch[] = "/tmp/classroom-bench-XXXXXX";
    if (!mkdtemp(scratch)) return 1;
    std::string dir = scratch;
    // The temporary stream closes at the end of the statement, so the page is complete on disk
    // before the server is started with it.
    std::ofstream(dir + "/page.html") << "<!doctype html><title>bench</title>\n";
    Child classroom = start({CLIPDEMO_EXE, "--serve=127.0.0.1:0", "--serve-db=" + dir + "/bench.sqlite",
                             "--serve-page=" + dir + "/page.html"});
    Figures c = load(classroom, {true, classroom.code, classroom.key}, students, steps);
    // Stopped before the bare server starts, so that the two do not compete for the cores while
    // they are measured.
    stop(classroom);
    char self[4096];
    // readlink does not terminate what it writes; one byte is kept back for the zero added below.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = 0;
    Child echo = start({self, "--echo"});
    Figures e = load(echo, {false, echo.code, ""}, students, steps);
    stop(echo);
    std::filesystem::remove_all(dir);

    printf("%d students and a teacher, %d steps, clients on %u threads, %u cores\n\n", students, steps,
           std::min(4u, std::max(1u, std::thread::hardware_concurrency() / 2)), std::thread::hardware_concurrency());
    printf("%-44s %18s %18s\n", "", "clipdemo --serve", "bare Beast echo");
    printf("%-44s %15.0f ms %15.0f ms\n", "connect all (and hello)", c.connect_ms, e.connect_ms);
    printf("%-44s %15.0f ms %15.0f ms\n", "server CPU for the connections", c.cpu_connect_ms, e.cpu_connect_ms);
    printf("%-44s %12d/%d %12d/%d\n", "steps received / sent to students", c.steps_reached, c.steps_expected,
           e.steps_reached, e.steps_expected);
    printf("%-44s %15.2f ms %15.2f ms\n", "step to a student: p50", c.step_p50, e.step_p50);
    printf("%-44s %15.2f ms %15.2f ms\n", "step to a student: p99", c.step_p99, e.step_p99);
    printf("%-44s %15.2f ms %15.2f ms\n", "step to a student: max", c.step_max, e.step_max);
    printf("%-44s %15.2f ms %15.2f ms\n", "step to the last student of it: p99", c.step_last_p99, e.step_last_p99);
    printf("%-44s %15.0f ms %15.0f ms\n", "server CPU for the steps", c.cpu_steps_ms, e.cpu_steps_ms);
    printf("%-44s %11d of %d %11d of %d\n", "answers counted (echoed)", c.answers_counted, students,
           e.answers_counted, students);
    printf("%-44s %18d %18s\n", "rows of the results' CSV", c.rows, "-");
    printf("%-44s %15.1f ms %15.1f ms\n", "all answers counted after the first sent", c.answers_ms, e.answers_ms);
    printf("%-44s %15.0f ms %15.0f ms\n", "server CPU for the answers", c.cpu_answers_ms, e.cpu_answers_ms);
    printf("%-44s %15.2f ms %18s\n", "reveal to a student: p99", c.reveal_p99, "-");
    printf("%-44s %15.2f ms %18s\n", "reveal to a student: max", c.reveal_max, "-");
    printf("%-44s %15.2f s  %15.2f s\n", "server CPU in all", c.cpu_total, e.cpu_total);
    printf("%-44s %14.1f MiB %14.1f MiB\n", "server RSS with everyone connected", c.rss_connected, e.rss_connected);
    printf("%-44s %14.1f MiB %14.1f MiB\n", "server RSS at its peak", c.rss_peak, e.rss_peak);
    // An answer counts as kept when it is in both the teacher's count and the CSV, so the smaller
    // figure decides: 500 students, 500 counted and 498 rows make 2 lost.
    int lost = students - std::min(c.answers_counted, c.rows);
    printf("\nlost answers: %d\n", lost);
    // Only the classroom's figures decide the exit status; the bare server's are there for
    // comparison.
    return lost == 0 && c.steps_reached == c.steps_expected ? 0 : 1;
}
