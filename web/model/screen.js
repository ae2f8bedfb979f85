// The program's screen: its size in pixels, which the page's pictures have.
export const W = 640, H = 480;
