// Where a pointer is over the screen: the screen pixel under it, and whether
// a pixel lies within its reach, larger for a finger.
import {W, H} from '../model/screen.js';

// The reach around a pixel, in CSS pixels from its centre.
export const reach = touch => (touch ? 44 : 24) / 2;

// The pointer event e over the overlay as a tool takes it: {pixel, button,
// near(pixel)}; touch: whether the reach is a finger's.
export function pointerAt(e, overlay, touch) {
  const r = overlay.getBoundingClientRect();
  const x = Math.floor((e.clientX - r.left) * W / r.width), y = Math.floor((e.clientY - r.top) * H / r.height);
  return {
    pixel: [Math.min(W - 1, Math.max(0, x)), Math.min(H - 1, Math.max(0, y))],
    button: e.button,
    touch: e.pointerType === 'touch',
    near: ([px, py]) => Math.hypot(r.left + (px + 0.5) * r.width / W - e.clientX, r.top + (py + 0.5) * r.height / H - e.clientY) <= reach(touch),
  };
}
