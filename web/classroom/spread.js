// Renders a revealed round's spread into a list: a row for each answer,
// its words, a bar as long as its share of the most given, its count, the
// right one marked ✓ and, on a student's page, the student's own marked.
// Text only: nothing a student sent is ever shown as HTML.

const element = (tag, className, text = '') => Object.assign(document.createElement(tag), {className, textContent: text});

// What each list shows, so that a render that changes nothing builds nothing.
const shown = new WeakMap();

// rows as model/room.js spreadRows() gives them, or null for none.
export function renderSpread(list, rows) {
  const key = JSON.stringify(rows);
  list.hidden = !rows;
  if (shown.get(list) === key) return;
  shown.set(list, key);
  if (!rows) return list.replaceChildren();
  const most = Math.max(1, ...rows.map(r => r.count));
  list.replaceChildren(...rows.map(r => {
    const li = element('li', [r.right ? 'right' : '', r.yours ? 'yours' : ''].filter(Boolean).join(' '));
    const label = element('span', 'label', r.label), track = element('span', 'track'), bar = element('span', 'bar');
    if (r.right) label.append(' ', element('span', 'mark', '✓ right'));
    if (r.yours) label.append(' ', element('span', 'mark', '← yours'));
    bar.style.width = `${(100 * r.count) / most}%`;
    track.append(bar);
    li.append(label, track, element('span', 'count', String(r.count)));
    return li;
  }));
}
