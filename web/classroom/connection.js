// The room's WebSocket, to the server the page came from: hello first on
// each connection, every message it brings handed on as an object. Lost
// (a phone that slept, a server started again), it is opened again after a
// wait that doubles from half a second to 15 seconds, some of it random so
// that a class does not come back all at once; at once when the page is
// shown again after a while hidden, or the browser is online again, since a
// phone's socket may have died unheard while it slept. A room that is full
// is tried again after a minute; a refusal of the teacher's key ends it.

const FIRST_WAIT = 500, MOST_WAIT = 15000, FULL_WAIT = 60000;
// Hidden for longer than this, a page opens its socket again when shown.
const SLEPT = 10000;

// Opens the room's socket: hello() the message to begin with, message(m)
// each message, lost(how) once it is closed: 'waiting' to open it again,
// or 'refused' for good.
export function connect(code, {hello, message, lost}) {
  const url = `${location.protocol === 'https:' ? 'wss' : 'ws'}://${location.host}/ws/${code}`;
  let socket = null, wait = FIRST_WAIT, timer = null, over = false, refused = null, hiddenAt = null;

  function open() {
    clearTimeout(timer);
    timer = null;
    refused = null;
    const s = (socket = new WebSocket(url));
    s.onopen = () => s.send(JSON.stringify(hello()));
    s.onmessage = e => {
      let m;
      try {
        m = JSON.parse(e.data);
      } catch (error) {
        return;
      }
      if (!m || typeof m !== 'object') return;
      if (m.type === 'welcome') wait = FIRST_WAIT;
      if (m.type === 'refused') refused = m.why;
      message(m);
    };
    s.onclose = () => {
      if (socket !== s) return;
      socket = null;
      if (refused === 'not-teacher') over = true;
      if (over) return lost('refused');
      const delay = refused === 'room-full' ? FULL_WAIT : wait * (0.75 + Math.random() / 2);
      wait = Math.min(wait * 2, MOST_WAIT);
      timer = setTimeout(open, delay);
      lost('waiting');
    };
  }

  // Opened again at once: the socket there may be dead unheard.
  function again() {
    if (over) return;
    const s = socket;
    socket = null;
    if (s) s.close();
    open();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) hiddenAt = performance.now();
    else if (hiddenAt !== null && (performance.now() - hiddenAt > SLEPT || !socket)) again();
  });
  addEventListener('online', again);
  open();

  return {
    // Sends a message; false while there is no open socket to take it.
    send(m) {
      if (!socket || socket.readyState !== WebSocket.OPEN) return false;
      socket.send(JSON.stringify(m));
      return true;
    },
  };
}
