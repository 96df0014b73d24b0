// The page's one WebSocket to the server (/api/live; sim/serve/protocol.md): every message from
// the server goes to `onMessage`, every input goes out with a number and is answered by it. While
// the socket is down the link reconnects by itself (after 0.5 s, then up to every 4 s) and an
// input is refused at once; an input that gets no answer (the socket closed under it, or 5 s
// passed) is reported as not delivered.

const ANSWER_WITHIN_MS = 5000;

export class Link {
  // `onMessage(message)`: each message; `onLive(live)`: the socket opened (true) or closed.
  constructor(onMessage, onLive) {
    this.onMessage = onMessage;
    this.onLive = onLive;
    this.socket = null;
    this.live = false;
    this.nextId = 1;
    this.waiting = new Map();  // id -> { resolve, timer }
    this.delay = 500;
    this.open();
  }

  open() {
    const socket = new WebSocket(`ws://${location.host}/api/live`);
    this.socket = socket;
    socket.addEventListener("open", () => {
      this.live = true;
      this.delay = 500;
      this.onLive(true);
    });
    socket.addEventListener("message", (e) => {
      let message;
      try {
        message = JSON.parse(e.data);
      } catch {
        return;
      }
      if (message.type === "reply") this.answer(message);
      else this.onMessage(message);
    });
    socket.addEventListener("close", () => {
      if (this.socket !== socket) return;
      const wasLive = this.live;
      this.live = false;
      for (const id of [...this.waiting.keys()])
        this.settle(id, { ok: false, error: "not delivered: the connection to the simulation broke" });
      if (wasLive) this.onLive(false);
      setTimeout(() => this.open(), this.delay);
      this.delay = Math.min(this.delay * 2, 4000);
    });
  }

  answer(message) {
    if (message.id === null || message.id === undefined) return;
    this.settle(message.id, message.ok ? { ok: true } : { ok: false, error: message.error });
  }

  settle(id, result) {
    const entry = this.waiting.get(id);
    if (!entry) return;
    this.waiting.delete(id);
    clearTimeout(entry.timer);
    entry.resolve(result);
  }

  // Resolves with { ok: true } once the server took the input, else { ok: false, error }.
  send(action, body) {
    if (!this.live || this.socket.readyState !== WebSocket.OPEN)
      return Promise.resolve({ ok: false, error: "not delivered: the simulation is not connected" });
    const id = this.nextId++;
    return new Promise((resolve) => {
      const timer = setTimeout(() => this.settle(id, {
        ok: false, error: "not delivered: the simulation did not answer",
      }), ANSWER_WITHIN_MS);
      this.waiting.set(id, { resolve, timer });
      this.socket.send(JSON.stringify({ ...body, id, action }));
    });
  }
}
