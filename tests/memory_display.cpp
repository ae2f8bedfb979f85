// A display in memory only: keys from a queue, frames counted. For tests.
#include "memory_display.h"

#include "platform/screen/pc_keys.h"

namespace {

KeyQueue keys;
int presents;

int open_memory(char *, size_t) {
    presents = 0;
    return 1;
}

void present_memory(const Screen *) { ++presents; }

int key_memory(void) { return keys.empty() ? KEY_END : next_key(keys); }

void close_memory(void) {}

}  // namespace

extern const Display memory_display = {"memory", open_memory, present_memory, key_memory, close_memory, nullptr, nullptr};

void memory_keys(const unsigned char *codes, int n) { keys.insert(keys.end(), codes, codes + n); }

int memory_presents(void) { return presents; }
