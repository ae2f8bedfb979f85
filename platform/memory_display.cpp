// A display in memory only: keys from a queue, frames counted. For tests.
#include <deque>

#include "memory_display.h"

namespace {

std::deque<unsigned char> keys;
int presents;

int open_memory(char *, size_t) {
    presents = 0;
    return 1;
}

void present_memory(const Screen *) { ++presents; }

int key_memory(void) {
    if (keys.empty()) return KEY_END;
    int key = keys.front();
    keys.pop_front();
    return key;
}

void close_memory(void) {}

}  // namespace

extern const Display memory_display = {"memory", open_memory, present_memory, key_memory, close_memory, nullptr, nullptr};

void memory_keys(const unsigned char *codes, int n) { keys.insert(keys.end(), codes, codes + n); }

int memory_presents(void) { return presents; }
