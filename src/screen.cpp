// Screen and keyboard: the graphics mode, the message line, the key wait.
#include <cstdio>
#include <string>
#include <vector>

#include "../platform/screen/graphics.h"
#include "../platform/screen/key_wait.h"
#include "clipdemo.h"

namespace clipdemo {

unsigned char InitVga(void) {
    int gdriver = VGA, gmode = VGAHI;
    initgraph(&gdriver, &gmode, "");
    return graphresult() == 0 ? 1 : 0;
}

// Leaves the drawing colour black, which the step redraw's ghost outline uses.
void Message(const char *s) {
    setfillstyle(SOLID_FILL, 15);
    bar(x1, y2 + 2, x2, getmaxy() - 2);
    setcolor(0);
    outtextxy(x1, y2 + 2, s);
}

namespace {

std::vector<std::string> names;  // of the cycle's pictures
std::vector<const char *> pictures;

}  // namespace

void Shape(const Input &input) {
    names = algorithm->pictures(input);
    pictures.clear();
    for (const std::string &name : names) pictures.push_back(name.c_str());
}

void Waiting(int wait) {
    say_key_wait({wait, wait == (int)names.size(), {(int)W[0].x, (int)W[0].y, (int)W[2].x, (int)W[2].y}, Sown,
                  algorithm->name, pictures.data(), (int)pictures.size()});
}

// 1 for Enter, 0 for Esc; every other key is ignored.
int Enter(void) {
    int c;
    for (;;) {
        fflush(stdin);  // drops no typed-ahead key: displays read keys by read(2) or events, never by stdio
        c = getch();
        if (c == 13) return 1;
        if (c == 27) return 0;
    }
}

// The edges of the closed list L of n entries, corners rounded to pixels.
void Draw(const Point *L, int n) {
    for (int i = 0; i < n - 1; ++i) line(Round(L[i].x), Round(L[i].y), Round(L[i + 1].x), Round(L[i + 1].y));
}

// Repaints the drawing area after a clipping pass: the generated polygon as a
// dotted ghost outline in the colour Message left (black), the window, and
// the current polygon over it; then the step message and a key wait.
void Redraw(void) {
    setfillstyle(SOLID_FILL, 15);
    bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    Draw(Q, Nq);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(2);
    rectangle((int)W[0].x, (int)W[0].y, (int)W[2].x, (int)W[2].y);
    setcolor(1);
    Draw(P, Np);
    Message("Cutting by next side of window");
    Enter();
}

}  // namespace clipdemo
