// The page's icon, drawn from the rows of the program's XPM icon, which the
// page's build puts in clipdemoIcon.
export function showIcon(rows) {
  const [w, h, colours] = rows[0].split(' ').map(Number);
  const palette = {};
  for (const row of rows.slice(1, 1 + colours)) palette[row[0]] = row.slice(4);
  const c = Object.assign(document.createElement('canvas'), {width: w, height: h});
  const ctx = c.getContext('2d');
  rows.slice(1 + colours).forEach((row, y) => [...row].forEach((ch, x) => {
    if (palette[ch] === 'None') return;
    ctx.fillStyle = palette[ch];
    ctx.fillRect(x, y, 1, 1);
  }));
  document.querySelector('link[rel=icon]').href = c.toDataURL('image/png');
}
