// --serve's address and port, and the address students reach.
#include "listen.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace clipdemo {

bool read_listen(const char *value, Listen &listen, char *why, size_t why_size) {
    const char *colon = strrchr(value, ':');
    const char *port = colon ? colon + 1 : value;
    std::string address = colon ? std::string(value, colon - value) : "127.0.0.1";
    size_t digits = strspn(port, "0123456789");
    // The limit of five digits keeps strtoul far from overflow, and the comparison then refuses
    // what is left, such as 70000. Signs and blanks fail the digit test.
    if (!*port || port[digits] || digits > 5 || strtoul(port, nullptr, 10) > 65535) {
        snprintf(why, why_size, "needs [ADDRESS:]PORT, a port from 0 to 65535 as in 8080 or 0.0.0.0:8080, not '%s'",
                 value);
        return false;
    }
    in_addr parsed;
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
        snprintf(why, why_size, "needs an IPv4 address such as 0.0.0.0 or 192.168.1.20 before the port, not '%s'",
                 address.c_str());
        return false;
    }
    // Set only after both parts have passed, so a refused value leaves listen as it was.
    listen.address = address;
    listen.port = (uint16_t)strtoul(port, nullptr, 10);
    return true;
}

std::string reachable_host(const std::string &address) {
    if (address != "0.0.0.0") return address;
    std::string host = "127.0.0.1";
    ifaddrs *all;
    if (getifaddrs(&all) != 0) return host;
    for (ifaddrs *i = all; i; i = i->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP) ||
            (i->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &((sockaddr_in *)i->ifa_addr)->sin_addr, text, sizeof text)) {
            host = text;
            break;
        }
    }
    // The break above leads here too: the list is freed on each path after getifaddrs succeeded,
    // and text was copied into host before.
    freeifaddrs(all);
    return host;
}

}  // namespace clipdemo
