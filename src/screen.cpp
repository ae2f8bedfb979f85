// Screen and keyboard: the graphics mode, the message line, the key wait.
#include <cstdio>

#include "../platform/graphics.h"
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

// 1 for Enter, 0 for Esc; every other key is ignored.
int Enter(void) {
    int c;
    for (;;) {
        fflush(stdin);
        c = getch();
        if (c == 13) return 1;
        if (c == 27) return 0;
    }
}

}  // namespace clipdemo
