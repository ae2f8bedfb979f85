// The framebuffer and the drawing state behind the graphics operations,
// shared by the drawing and the screen's life, which shows and records it.
#pragma once

#include "screen.h"
#include "driver_file.h"

// A black screen with the settings right after initgraph, drawn with the
// dot pattern, font and palette of this driver.
void draw_start(const Driver &driver);
// The screen as a display shows it.
Screen draw_screen(void);
// Whether anything was drawn since the last call.
bool draw_changed(void);
