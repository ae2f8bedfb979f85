// The page's icon, drawn from the rows of the program's XPM icon, which the
// page's build puts in clipdemoIcon: its colours "#RRGGBB" or None.
export function showIcon(rows) {
  const [w, h, colours] = rows[0].split(' ').map(Number);
  const palette = {};
  for (const row of rows.slice(1, 1 + colours)) {
    const c = row.slice(4);
    palette[row[0]] = c === 'None' ? [0, 0, 0, 0] : [1, 3, 5].map(i => parseInt(c.slice(i, i + 2), 16)).concat(255);
  }
  const image = new ImageData(w, h);
  rows.slice(1 + colours).forEach((row, y) => [...row].forEach((ch, x) => image.data.set(palette[ch], 4 * (y * w + x))));
  const c = Object.assign(document.createElement('canvas'), {width: w, height: h});
  c.getContext('2d').putImageData(image, 0, 0);
  document.querySelector('link[rel=icon]').href = c.toDataURL('image/png');
}
