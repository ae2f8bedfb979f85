// What the server answers a request for: the few paths it serves, the
// Origin a WebSocket must come from, and the count of wrong room codes
// from each address. Pure, so that tables test them.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace clipdemo {

enum class Route {
    Page,       // GET /room/CODE, with the page's own query or none
    QrCode,     // GET /room/CODE/qr.svg
    Socket,     // GET /ws/CODE, the WebSocket
    WrongCode,  // /room/X, /room/X/qr.svg or /ws/X of another X
    NotFound,   // anything else
};

// The route of a request's target as it came, never decoded: a path with
// "..", "%2e" or any other escape, a second slash or a fragment is none of
// the server's and so NotFound.
Route route_of(std::string_view target, const std::string &code);

// Whether a WebSocket's Origin is this server's own as the request reached
// it: "http://" and its Host, in either case.
bool same_origin(std::string_view origin, std::string_view host);

// The wrong room codes of each address: more than most a minute, and the
// address is refused for a minute from the last of them.
class WrongCodes {
  public:
    using Clock = std::chrono::steady_clock;
    explicit WrongCodes(int most = 10) : most(most) {}
    // Whether the address is refused now.
    bool refused(const std::string &address, Clock::time_point now);
    // Counts a wrong code from the address; returns whether it is one too
    // many, so that the address is refused from now on.
    bool wrong(const std::string &address, Clock::time_point now);

  private:
    struct Tries {
        std::deque<Clock::time_point> times;  // the wrong codes of the last minute
        Clock::time_point refused_until{};
    };
    void forget_before(Clock::time_point now);
    int most;
    std::map<std::string, Tries> tries;
    Clock::time_point swept{};
};

}  // namespace clipdemo
