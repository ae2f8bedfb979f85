// Graphics and console operations of the 640x480, 16-colour screen.
//
// The screen is a framebuffer of palette indices shown by one of several
// displays (a window, a terminal, none); the program cannot tell which.
// Coordinates reaching these calls are taken as 16-bit integers, as the
// original machine's int was, and every pixel outside the screen is skipped.
// The drawing is draw.cpp's; opening, the key wait and closing are
// screen_life.cpp's; clrscr is text_screen.cpp's.
#pragma once

enum { VGA = 9, VGAHI = 2 };
enum { SOLID_FILL = 1 };
enum { SOLID_LINE = 0, DOTTED_LINE = 1 };
enum { NORM_WIDTH = 1 };

// graphresult() codes.
enum {
    GR_OK = 0,
    GR_NO_DISPLAY = -2,
    GR_DRIVER_MISSING = -3,
    GR_DRIVER_INVALID = -4,
    GR_DRIVER_UNREADABLE = -5,
};

// Opens the screen; path "" means the driver file in the current directory.
void initgraph(int *driver, int *mode, const char *path);
int graphresult(void);
void closegraph(void);

int getmaxx(void);
int getmaxy(void);
int textheight(const char *text);

void setfillstyle(int pattern, int colour);
void setcolor(int colour);
void setlinestyle(int style, unsigned pattern, int thickness);
void bar(int left, int top, int right, int bottom);
void line(int xa, int ya, int xb, int yb);
void rectangle(int left, int top, int right, int bottom);
void outtextxy(int x, int y, const char *text);
int getpixel(int x, int y);

// Clears the text screen (only when standard output is a terminal).
void clrscr(void);
// Waits for the next key code. When the keys have run out, or the viewer
// closed the display, it ends the program as a quit does.
int getch(void);
