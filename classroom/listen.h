// Where --serve listens, [ADDRESS:]PORT, and the host its URLs name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace clipdemo {

struct Listen {
    std::string address = "127.0.0.1";  // an IPv4 address, dotted
    uint16_t port = 8080;               // 0: one the system picks
};

// Reads --serve's value: a port (0 to 65535), or an IPv4 address, ":" and
// a port. Returns false with why it is refused, a line without the
// option's name, in why.
bool read_listen(const char *value, Listen &listen, char *why, size_t why_size);

// The host the URLs name for a server listening on address: the address
// itself, or for 0.0.0.0 (every interface) the first IPv4 address of an
// interface that is up and not the loopback, which students on the same
// network reach; 127.0.0.1 when there is none.
std::string reachable_host(const std::string &address);

}  // namespace clipdemo
