// The room's code, the teacher's secret and students' ids, from getrandom.
#include "secrets.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/random.h>

#include "../platform/system/say.h"

namespace clipdemo {

const char code_letters[] = "ABCDEFGHJKMNPQRSTUVWXYZ";

namespace {

// Fills the bytes from the kernel's generator, which blocks only until it
// is first seeded at boot. It fails only on a kernel older than 3.17,
// where no secret can be made.
void random_bytes(unsigned char *bytes, size_t n) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = getrandom(bytes + got, n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            say("cannot draw random numbers: %s", strerror(errno));
            abort();
        }
        got += (size_t)r;
    }
}

// count characters of alphabet, each as likely: bytes beyond the largest
// multiple of the alphabet's size are drawn again.
std::string draw(const char *alphabet, size_t count) {
    size_t size = strlen(alphabet), below = 256 - 256 % size;
    std::string text;
    while (text.size() < count) {
        unsigned char bytes[32];
        random_bytes(bytes, sizeof bytes);
        for (unsigned char b : bytes)
            if (b < below && text.size() < count) text += alphabet[b % size];
    }
    return text;
}

}  // namespace

std::string new_room_code() { return draw(code_letters, CODE_LETTERS); }

std::string new_secret() { return draw("0123456789abcdef", 32); }

std::string new_student_id() {
    return draw("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-", 16);
}

bool names_room(std::string_view text, const std::string &code) {
    if (text.size() != code.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (toupper((unsigned char)text[i]) != code[i]) return false;
    return true;
}

bool same_secret(std::string_view key, const std::string &secret) {
    unsigned char differs = key.size() != secret.size();
    for (size_t i = 0; i < secret.size(); ++i) differs |= (unsigned char)(i < key.size() ? key[i] : 0) ^ (unsigned char)secret[i];
    return !differs;
}

}  // namespace clipdemo
