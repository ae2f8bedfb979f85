// The paths the server serves, the Origin it takes and the wrong codes it
// counts.
#include "routes.h"

#include <cctype>

#include "secrets.h"

namespace clipdemo {

// Sorts a request by its path, compares an Origin with a Host, and keeps a sliding minute of wrong
// codes per address. route_of only names the route; the caller reports a WrongCode to wrong, and
// asks refused before it routes at all. The time comes in as an argument, so no clock is read
// here.
Route route_of(std::string_view target, const std::string &code) {
    std::string_view path = target.substr(0, target.find('?'));
    // A lone ? at the end counts as a query too.
    bool query = path.size() < target.size();
    // Nothing is decoded, so nothing escaped can name a path of the disk or
    // another room.
    if (path.find("..") != path.npos || path.find('%') != path.npos || path.find('#') != path.npos ||
        path.find("//") != path.npos)
        return Route::NotFound;
    auto room = [&](std::string_view rest, Route named) {
        if (rest.empty() || rest.find('/') != rest.npos) return Route::NotFound;
        return names_room(rest, code) ? named : Route::WrongCode;
    };
    const std::string_view pages = "/room/", sockets = "/ws/", qr = "/qr.svg";
    if (path.substr(0, sockets.size()) == sockets)
        return query ? Route::NotFound : room(path.substr(sockets.size()), Route::Socket);
    if (path.substr(0, pages.size()) != pages) return Route::NotFound;
    std::string_view rest = path.substr(pages.size());
    // Longer than the suffix, so that at least one character is left for the code.
    if (rest.size() > qr.size() && rest.substr(rest.size() - qr.size()) == qr)
        return query ? Route::NotFound : room(rest.substr(0, rest.size() - qr.size()), Route::QrCode);
    return room(rest, Route::Page);
}

bool same_origin(std::string_view origin, std::string_view host) {
    const std::string_view scheme = "http://";
    // Equal sizes keep the index into host below in range: 7 characters of scheme, the rest host.
    if (host.empty() || origin.size() != scheme.size() + host.size()) return false;
    for (size_t i = 0; i < origin.size(); ++i) {
        char expected = i < scheme.size() ? scheme[i] : host[i - scheme.size()];
        if (tolower((unsigned char)origin[i]) != tolower((unsigned char)expected)) return false;
    }
    return true;
}

void WrongCodes::forget_before(Clock::time_point now) {
    for (auto &[address, t] : tries)
        while (!t.times.empty() && t.times.front() <= now - std::chrono::minutes(1)) t.times.pop_front();
    // Drops addresses with nothing left to remember, so that the map does not grow with every
    // address that ever tried.
    std::erase_if(tries, [&](const auto &entry) { return entry.second.times.empty() && entry.second.refused_until <= now; });
}

bool WrongCodes::refused(const std::string &address, Clock::time_point now) {
    auto at = tries.find(address);
    return at != tries.end() && at->second.refused_until > now;
}

bool WrongCodes::wrong(const std::string &address, Clock::time_point now) {
    // The addresses of the last minute only, however many have tried.
    if (now - swept >= std::chrono::minutes(1)) {
        forget_before(now);
        swept = now;
    }
    // The sweep above runs at most once a minute, so this address's old times are dropped again
    // here: a try 61 seconds old must not count.
    Tries &t = tries[address];
    while (!t.times.empty() && t.times.front() <= now - std::chrono::minutes(1)) t.times.pop_front();
    t.times.push_back(now);
    // With most at 10, the eleventh wrong code within a minute is the first to return true.
    if ((int)t.times.size() <= most) return false;
    t.refused_until = now + std::chrono::minutes(1);
    return true;
}

}  // namespace clipdemo
