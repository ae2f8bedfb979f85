// The terminal display's input decoder, fed byte sequences without a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen/pc_keys.h"
#include "platform/terminal/terminal_input.h"

namespace {

// Feeds each piece whole; between pieces and at the end the wait for the
// rest of a sequence runs out.
std::vector<int> decode(const std::vector<std::string> &pieces, unsigned char eof = 4) {
    // The decoder is built anew on every call, so a half-read sequence from one row cannot change
    // the next. eof is the byte taken as the end of the input: 4 is Ctrl-D, and a test may pass
    // another, or 0 for none.
    InputDecoder d = input_decoder(eof);
    KeyQueue codes;
    for (const std::string &piece : pieces) {
        for (unsigned char c : piece) input_feed(d, c, codes);
        // The wait runs out after the last piece too, which is what turns a lone Esc into 27.
        // Where a row is divided therefore matters: "\x1b[A" in one piece gives 0, 72, but "\x1b"
        // and "[A" as two pieces give 27, '[', 'A'.
        input_expire(d, codes);
    }
    return std::vector<int>(codes.begin(), codes.end());
}

// A key without a character of its own comes as two codes, a 0 and then its scan code, so ext(72)
// is {0, 72} for Up. Rows that expect several keys write the pairs out.
std::vector<int> ext(int scan) { return {0, scan}; }

// The codes are those of all the pieces together, in order. An empty list is a real expectation:
// the bytes must be swallowed without giving any key.
struct Case {
    const char *what;
    std::vector<std::string> pieces;
    std::vector<int> codes;
};

// Two tests read this table, so a new row is checked both by Table and by SplitAcrossReads. A
// literal such as "\x80" "a" is in two parts because a hex escape takes in every hex digit that
// follows, and 'a' is one. The strings are built from plain literals, which end at the first zero
// byte, so a row cannot hold one this way.
const Case cases[] = {
    {"Enter as CR", {"\r"}, {13}},
    {"Enter as LF", {"\n"}, {13}},
    {"printable characters", {"a Z~0"}, {'a', ' ', 'Z', '~', '0'}},
    {"Backspace as DEL and as BS", {"\x7f\b"}, {8, 8}},
    {"Tab", {"\t"}, {9}},
    {"other control bytes", {"\x01\x03\x1a"}, {}},
    {"a lone Esc once the wait runs out", {"\x1b"}, {27}},
    {"two Escs apart", {"\x1b", "\x1b"}, {27, 27}},
    {"two Escs within the wait", {"\x1b\x1b"}, {27, 27}},
    {"three Escs within the wait", {"\x1b\x1b\x1b"}, {27, 27, 27}},
    {"Esc, then a sequence", {"\x1b\x1b[A"}, {27, 0, 72}},
    {"Esc, the wait runs out, then [A", {"\x1b", "[A"}, {27, '[', 'A'}},
    {"the start of a sequence cut off by the wait", {"\x1b[", "A"}, {'A'}},

    {"Up", {"\x1b[A"}, ext(72)},
    {"Down", {"\x1b[B"}, ext(80)},
    {"Right", {"\x1b[C"}, ext(77)},
    {"Left", {"\x1b[D"}, ext(75)},
    {"Home", {"\x1b[H"}, ext(71)},
    {"End", {"\x1b[F"}, ext(79)},
    {"Up in application mode", {"\x1bOA"}, ext(72)},
    {"Home in application mode", {"\x1bOH"}, ext(71)},
    {"End in application mode", {"\x1bOF"}, ext(79)},
    {"Home as 1~", {"\x1b[1~"}, ext(71)},
    {"Ins", {"\x1b[2~"}, ext(82)},
    {"Del", {"\x1b[3~"}, ext(83)},
    {"End as 4~", {"\x1b[4~"}, ext(79)},
    {"PgUp", {"\x1b[5~"}, ext(73)},
    {"PgDn", {"\x1b[6~"}, ext(81)},
    {"rxvt Home and End", {"\x1b[7~\x1b[8~"}, {0, 71, 0, 79}},
    {"F1-F4 as SS3", {"\x1bOP\x1bOQ\x1bOR\x1bOS"}, {0, 59, 0, 60, 0, 61, 0, 62}},
    {"F1-F5 as VT220", {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}, {0, 59, 0, 60, 0, 61, 0, 62, 0, 63}},
    {"F6-F10", {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}, {0, 64, 0, 65, 0, 66, 0, 67, 0, 68}},
    {"F11 and F12", {"\x1b[23~\x1b[24~"}, {0, 133, 0, 134}},
    {"Linux console F1 and F5", {"\x1b[[A\x1b[[E"}, {0, 59, 0, 63}},
    {"keypad Enter", {"\x1bOM"}, {13}},
    {"keypad digits and operators", {"\x1bOp\x1bOy\x1bOj\x1bOn"}, {'0', '9', '*', '.'}},

    {"Shift and Ctrl keep the key", {"\x1b[1;2A\x1b[1;5C\x1b[15;2~\x1b[5;5~"}, {0, 72, 0, 77, 0, 63, 0, 73}},
    {"rxvt Shift-Up and Ctrl-Left", {"\x1b[a\x1bOd"}, {0, 72, 0, 75}},
    {"Alt and a letter", {"\x1bx"}, {}},
    {"Alt and Enter", {"\x1b\r"}, {}},
    {"Alt and a non-ASCII character", {"\x1b\xc3\xa9"}, {}},
    {"Alt-Up as xterm sends it", {"\x1b[1;3A"}, {}},
    {"Alt-F5 and Meta-Del", {"\x1b[15;3~\x1b[3;9~"}, {}},
    {"Alt-F1 as SS3 with a modifier", {"\x1bO3P"}, {}},
    {"Alt and P, _, ], ^ and X, which may begin a string", {"\x1bP", "\x1b_", "\x1b]", "\x1b^", "\x1bX"}, {}},
    {"Alt and P, then Enter", {"\x1bP\r"}, {13}},

    {"unknown number", {"\x1b[99~"}, {}},
    {"Shift-Tab", {"\x1b[Z"}, {}},
    {"primary device attributes", {"\x1b[?63;1;2;4;6;9;15;16;22;28c"}, {}},
    {"the cell and text area sizes", {"\x1b[6;19;10t\x1b[4;456;800t"}, {}},
    {"a kitty graphics answer", {"\x1b_Gi=31;OK\x1b\\"}, {}},
    {"device control strings", {"\x1bP>|XTerm(379)\x1b\\\x1bP1$r0;48:2::1:2:3m\x1b\\"}, {}},
    {"an operating system command ended by BEL", {"\x1b]11;rgb:0000/0000/0000\x07"}, {}},
    {"a string broken off by a sequence", {"\x1bPabc\x1b[A"}, ext(72)},
    {"a string broken off by Enter", {"\x1b_Gi=31\r"}, {13}},
    {"a string cut off by the wait", {"\x1bP>|XTe", "x"}, {'x'}},
    {"three parameters", {"\x1b[1;2;3A"}, {}},
    {"a count on a cursor key", {"\x1b[2A"}, {}},
    {"sub-parameters", {"\x1b[1:2A"}, {}},
    {"an intermediate byte", {"\x1b[1 A"}, {}},
    {"bracketed paste marks", {"\x1b[200~\x1b[201~"}, {}},
    {"an overlong number", {"\x1b[99999999999999~"}, {}},
    {"unknown Linux console key", {"\x1b[[Z"}, {}},
    {"unknown SS3 key", {"\x1bOz"}, {}},
    {"a sequence broken off by Enter", {"\x1b[1\r"}, {13}},
    {"a sequence broken off by another", {"\x1b[1\x1b[B"}, ext(80)},
    {"a Linux console key broken off by Enter", {"\x1b[[\r"}, {13}},

    {"non-ASCII characters give nothing", {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"}, {}},
    {"a stray continuation byte", {"\x80" "a"}, {'a'}},
    {"a character cut short", {"\xe2\x82" "a"}, {'a'}},
    {"bytes that never begin a character", {"\xc0\xc1\xf5\xff" "b"}, {'b'}},

    {"Ctrl-D ends the input", {"\x04"}, {KEY_END}},
    {"keys typed ahead keep their order",
     {"\x1b[A\rq\x1bOP\x1b[1;3B\r\x1bx\x1b[6~\r"},
     {0, 72, 13, 'q', 0, 59, 13, 0, 81, 13}},
    {"keys around the terminal's answers",
     {"a\x1bP>|kitty(0.26.5)\x1b\\\r\x1b_Gi=31;OK\x1b\\b\x1b[6;18;9t\r\x1b[?62;c\x1b[B"},
     {'a', 13, 'b', 13, 0, 80}},
};

TEST(TerminalInput, Table) {
    // Whole lists are compared, so a code too many or in the wrong order fails as a missing one
    // does. A failing row does not stop the rows after it.
    for (const Case &c : cases) EXPECT_EQ(c.codes, decode(c.pieces)) << c.what;
}

// The same codes however the pieces reach the decoder: in two reads at every
// point, and byte by byte, with no wait running out in between.
TEST(TerminalInput, SplitAcrossReads) {
    for (const Case &c : cases) {
        // The measure is what decode gives for the undivided pieces, not c.codes, so a row with
        // wrong codes fails in Table and not here as well.
        std::vector<int> expected = decode(c.pieces);
        for (size_t p = 0; p < c.pieces.size(); ++p) {
            const std::string &piece = c.pieces[p];
            for (size_t at = 1; at < piece.size(); ++at) {
                InputDecoder d = input_decoder(4);
                KeyQueue codes;
                // All the pieces are played again for each cut, since the codes of the whole row
                // are compared; only piece p is cut.
                for (size_t q = 0; q < c.pieces.size(); ++q) {
                    if (q == p) {
                        for (unsigned char b : piece.substr(0, at)) input_feed(d, b, codes);
                        for (unsigned char b : piece.substr(at)) input_feed(d, b, codes);
                    } else {
                        for (unsigned char b : c.pieces[q]) input_feed(d, b, codes);
                    }
                    // The wait still runs out at the end of each piece, as in decode, but not at
                    // the cut: there it would turn the Esc of "\x1b[A" into a 27 and lose the Up.
                    input_expire(d, codes);
                }
                EXPECT_EQ(expected, std::vector<int>(codes.begin(), codes.end())) << c.what << ", split at " << at;
            }
        }
    }
}

// A sequence counts as pending while more bytes could still belong to it. That includes half a
// UTF-8 character, and a string whose last byte is Esc, as the closing backslash may follow. Enter
// breaks a sequence off, so nothing is pending after "\x1b[1\r".
TEST(TerminalInput, WaitsOnlyInsideASequence) {
    struct {
        const char *bytes;
        bool pending;
    } states[] = {
        {"", false},          {"a", false},          {"\x1b", true},     {"\x1b[", true},
        {"\x1b[1;", true},    {"\x1bO", true},       {"\x1b[[", true},   {"\xc3", true},
        {"\x1b[A", false},    {"\x1bx", false},      {"\x1b[1\r", false}, {"\xc3\xa9", false},
        {"\x1bP>|", true},    {"\x1b_G\x1b", true},  {"\x1b_G\x1b\\", false},
    };
    for (const auto &s : states) {
        InputDecoder d = input_decoder(4);
        KeyQueue codes;
        // The loop stops at the terminating zero, so the "" row feeds nothing and asks a fresh
        // decoder. input_expire is left out because it would end the very state that is asked
        // about.
        for (const char *b = s.bytes; *b; ++b) input_feed(d, *b, codes);
        EXPECT_EQ(s.pending, input_pending(d)) << '"' << s.bytes << '"';
    }
}

// No sequence gives the 27 that would end the program at the last wait:
// every Esc and two bytes after it, neither an Esc, gives no 27.
TEST(TerminalInput, NoSequenceGivesEsc) {
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // A further Esc may rightly give 27, as "\x1b\x1b" gives 27 twice, so these pairs are
            // left out. That leaves 255 x 255 = 65025 pairs.
            if (a == 0x1b || b == 0x1b) continue;
            InputDecoder d = input_decoder(4);
            KeyQueue codes;
            for (int byte : {0x1b, a, b}) input_feed(d, byte, codes);
            // Many pairs leave a sequence unfinished, such as Esc [ 1. When the wait runs out it
            // must be dropped whole, without giving back its Esc as a key.
            input_expire(d, codes);
            for (int code : codes) ASSERT_NE(27, code) << "Esc " << a << ' ' << b;
        }
}

TEST(TerminalInput, EndOfFileIsTheTerminalsOwn) {
    // The same byte gives nothing in the table's "other control bytes" row, where the end-of-file
    // character is 4.
    EXPECT_EQ(std::vector<int>{KEY_END}, decode({"\x1a"}, 0x1a)) << "stty eof ^Z";
    EXPECT_EQ(std::vector<int>{}, decode({"\x04"}, 0x1a)) << "Ctrl-D is then just a control byte";
    EXPECT_EQ(std::vector<int>{}, decode({"\x04"}, 0)) << "no end-of-file character";
}

// Whatever a sequence carries, the decoder keeps a bounded part of it, and
// the keys after it come through.
TEST(TerminalInput, LongSequencesAreBounded) {
    // Each row is one complete sequence of more than 100000 bytes that must give no key. The first
    // ends in "5~", which alone would be PgUp, so dropping the surplus separators and reading the
    // rest as a key would be wrong.
    struct {
        const char *what;
        std::string bytes;
    } longs[] = {
        {"separators", "\x1b[" + std::string(100000, ';') + "5~"},
        {"numbers", "\x1b[" + std::string(100000, '9') + ";5~"},
        {"numbers and separators", "\x1b[?" + std::string(50000, '4') + std::string(50000, ';') + "4c"},
        {"a string", "\x1bP" + std::string(100000, 'x') + "\x1b\\"},
    };
    for (const auto &l : longs) {
        InputDecoder d = input_decoder(4);
        KeyQueue codes;
        for (unsigned char b : l.bytes) {
            input_feed(d, b, codes);
            // The bounds are checked after every byte, so a failure stops at the byte that broke
            // them. nparams may reach its limit, while ntext has to stay below its own.
            ASSERT_LE(d.nparams, KEY_MAX_PARAMS) << l.what;
            ASSERT_LT(d.ntext, ANSWER_TEXT) << l.what;
        }
        // These keys go to the same decoder with no wait running out first, so anything left over
        // from the long sequence would show in the codes.
        for (unsigned char b : std::string("\r\x1b[B")) input_feed(d, b, codes);
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro.
        EXPECT_EQ((std::vector<int>{13, 0, 80}), std::vector<int>(codes.begin(), codes.end())) << l.what;
    }
}

// The answers to the display's questions, as terminals give them.
TEST(TerminalInput, Answers) {
    // The expected answers are filled in by position, so they depend on the order of the fields in
    // TerminalAnswers. Terminals give the height first and the fields hold the width first:
    // "\x1b[6;19;10t" becomes cell_w 10 and cell_h 19. In the sixel size answer, "?2;0;1000;1000S"
    // gives 1000 x 1000 but mlterm's "?1;3;0S" leaves both at 0. A row with {} expects that
    // nothing was learnt.
    struct {
        const char *terminal, *bytes;
        TerminalAnswers answers;
    } cases[] = {
        {"xterm -ti vt340",
         "\x1bP>|XTerm(379)\x1b\\\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28c",
         {true, true, false, true, 0, 0, 0, 0, 1000, 1000, "XTerm(379)"}},
        {"xterm", "\x1bP>|XTerm(379)\x1b\\\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c",
         {true, false, false, true, 0, 0, 0, 0, 0, 0, "XTerm(379)"}},
        {"mlterm",
         "\x1b[6;19;10t\x1b[4;456;800t\x1b[?1;3;0S\x1bP1$r0;48;5;16m\x1b\\\x1bP0+r\x1b\\\x1b[?63;1;2;3;4;6;7;15;18;22;29c",
         {true, true, false, false, 10, 19, 800, 456, 0, 0, ""}},
        {"kitty",
         "\x1bP>|kitty(0.26.5)\x1b\\\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[4;396;639t\x1bP1$r48:2:1:2:3m\x1b\\\x1b[?62;c",
         {true, false, true, true, 9, 18, 639, 396, 0, 0, "kitty(0.26.5)"}},
        {"tmux", "\x1b[?1;2c", {true, false, false, false, 0, 0, 0, 0, 0, 0, ""}},
        {"a kitty graphics error", "\x1b_Gi=31;EINVAL:bad\x1b\\", {}},
        {"an invalid request", "\x1bP0$r\x1b\\", {}},
        {"a 4 that is not an attribute", "\x1b[4;1c\x1b[?14c", {true, false, false, false, 0, 0, 0, 0, 0, 0, ""}},
        {"a 256-colour background", "\x1bP1$r48;5;1;2;3m\x1b\\", {}},
    };
    for (const auto &c : cases) {
        // Answers gather in the decoder over a whole row, so each terminal needs a new one;
        // otherwise xterm's sixel answer would still stand for the next row.
        InputDecoder d = input_decoder(4);
        KeyQueue codes;
        for (const char *b = c.bytes; *b; ++b) input_feed(d, *b, codes);
        const TerminalAnswers &got = d.answers, &want = c.answers;
        // An answer must never reach the program as typed keys.
        EXPECT_TRUE(codes.empty()) << c.terminal;
        // The fields are compared one by one, so a failure tells which one is wrong. A field added
        // to TerminalAnswers goes unchecked until it gets a line here.
        EXPECT_EQ(want.attributes, got.attributes) << c.terminal;
        EXPECT_EQ(want.sixel, got.sixel) << c.terminal;
        EXPECT_EQ(want.kitty, got.kitty) << c.terminal;
        EXPECT_EQ(want.direct_colour, got.direct_colour) << c.terminal;
        EXPECT_EQ(want.cell_w, got.cell_w) << c.terminal;
        EXPECT_EQ(want.cell_h, got.cell_h) << c.terminal;
        EXPECT_EQ(want.area_w, got.area_w) << c.terminal;
        EXPECT_EQ(want.area_h, got.area_h) << c.terminal;
        EXPECT_EQ(want.sixel_max_w, got.sixel_max_w) << c.terminal;
        EXPECT_EQ(want.sixel_max_h, got.sixel_max_h) << c.terminal;
        // This compares the text and not the addresses. The version is what stands between
        // "\x1bP>|" and the closing "\x1b\\", and it stays empty for a terminal that did not give
        // one.
        EXPECT_STREQ(want.version, got.version) << c.terminal;
    }
}

}  // namespace
