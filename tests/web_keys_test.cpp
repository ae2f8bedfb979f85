// The web display's key codes, by the names the browser gives the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/displays/web_keys.h"

namespace {

std::vector<int> Codes(const std::string &key) {
    KeyQueue keys;
    web_key_codes(key.c_str(), keys);
    return std::vector<int>(keys.begin(), keys.end());
}

TEST(WebKeys, KeysGiveThePcCodes) {
    struct Case {
        const char *key;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"Enter", {13}},          {"Escape", {27}},        {"Backspace", {8}},      {"Tab", {9}},
        {"F1", {0, 59}},          {"F2", {0, 60}},         {"F5", {0, 63}},         {"F9", {0, 67}},
        {"F10", {0, 68}},         {"F12", {0, 134}},       {"Home", {0, 71}},       {"ArrowUp", {0, 72}},
        {"PageUp", {0, 73}},      {"ArrowLeft", {0, 75}},  {"ArrowRight", {0, 77}}, {"End", {0, 79}},
        {"ArrowDown", {0, 80}},   {"PageDown", {0, 81}},   {"Insert", {0, 82}},     {"Delete", {0, 83}},
        // Printable ASCII characters are themselves.
        {"a", {'a'}},             {"Z", {'Z'}},            {" ", {' '}},            {"~", {'~'}},
        {"0", {'0'}},             {"!", {'!'}},            {"F", {'F'}},
        // F11 is the browser's fullscreen; keys a PC did not report, and
        // characters beyond ASCII, give nothing.
        {"F11", {}},              {"F13", {}},             {"F0", {}},              {"Shift", {}},
        {"Control", {}},          {"CapsLock", {}},        {"NumLock", {}},         {"Clear", {}},
        {"Dead", {}},             {"Process", {}},         {"Unidentified", {}},    {"PrintScreen", {}},
        {"ContextMenu", {}},      {"enter", {}},           {"\xc3\xa9", {}},        {"\xe2\x82\xac", {}},
        {"\x7f", {}},             {"\x1b", {}},            {"", {}},
    };
    for (const Case &c : cases) EXPECT_EQ(c.codes, Codes(c.key)) << '"' << c.key << '"';
}

}  // namespace
