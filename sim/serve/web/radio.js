// The radio out loud: every transmission the focus vessel hears, spoken
// (/api/audio/<run>/<seq>.wav),
// one after another as on a real frequency, never two at once. What the focus vessel hears is
// the log's rule plus its radios: sent by it, addressed to it, or sent on a frequency its COM1
// or COM2 is tuned to (as the flight panel shows them). Command lists carry no voice.
//
// Only what comes after the page has its first state is played: the log a new tab is sent first
// is history. The mute switch stops what plays and drops what waits; it is kept in
// localStorage, so a reload or a second tab stays as quiet.

const MUTE_KEY = "zentrel.radio.muted";
const WAITING = 8;  // clips queued at most; a long backlog is old news by the time it plays

function sameMhz(a, b) {
  return a !== null && a !== undefined && b !== null && b !== undefined &&
    Math.abs(Number(a) - Number(b)) < 0.005;
}

export class RadioVoice {
  constructor(box, switchButton) {
    this.box = box;  // where the <audio> elements live, one per clip
    this.button = switchButton;
    this.focus = null;
    this.com = [];
    this.live = false;
    this.lastSeq = -1;
    this.queue = [];
    this.current = null;
    this.played = [];  // each clip that started playing, for people and tests
    try {
      this.muted = localStorage.getItem(MUTE_KEY) === "1";
    } catch {
      this.muted = false;
    }
    this.button.addEventListener("click", () => this.setMuted(!this.muted));
    this.showSwitch();
  }

  setMuted(muted) {
    this.muted = muted;
    try {
      localStorage.setItem(MUTE_KEY, muted ? "1" : "0");
    } catch {
      // A browser that keeps nothing still mutes this page.
    }
    if (muted) {
      for (const audio of this.queue) audio.remove();
      this.queue = [];
      if (this.current) this.current.pause();
      this.finish();
    }
    this.showSwitch();
  }

  // A new run counts its transmissions from 0 again: what waits or plays of the old one goes.
  clear() {
    for (const audio of this.queue) audio.remove();
    this.queue = [];
    if (this.current) {
      this.current.pause();
      this.current.remove();
    }
    this.current = null;
    this.lastSeq = -1;
    this.live = false;
  }

  showSwitch() {
    this.button.classList.toggle("on", !this.muted);
    this.button.textContent = this.muted ? "Radio: muted" : "Radio: on";
  }

  // `run`: the identity of the run the clips belong to.
  setRun(run) {
    this.run = run;
  }

  state(s) {
    this.focus = s.focus;
    const p = s.panel || {};
    this.com = [p.com1, p.com2];
    this.live = true;
  }

  hears(tx) {
    if (tx.kind === "list" || !tx.text) return false;
    if (this.focus && (tx.from === this.focus || tx.to === this.focus)) return true;
    return this.com.some((mhz) => sameMhz(mhz, tx.mhz));
  }

  transmission(tx) {
    // A reconnected stream sends the log again: each clip is played once at most.
    if (tx.seq <= this.lastSeq) return;
    this.lastSeq = tx.seq;
    if (!this.live || this.muted || !this.hears(tx)) return;
    const audio = document.createElement("audio");
    audio.preload = "auto";
    audio.src = `/api/audio/${this.run}/${tx.seq}.wav`;
    audio.dataset.seq = tx.seq;
    audio.dataset.from = tx.from ?? "";
    audio.dataset.text = tx.text;
    const clip = { seq: tx.seq, from: tx.from, text: tx.text, src: audio.src };
    audio.addEventListener("playing", () => {
      this.played.push(clip);
      if (this.played.length > 100) this.played.shift();
    }, { once: true });
    audio.addEventListener("ended", () => this.finish());
    audio.addEventListener("error", () => this.finish());
    this.box.appendChild(audio);
    this.queue.push(audio);
    while (this.queue.length > WAITING) this.queue.shift().remove();
    if (!this.current) this.next();
  }

  next() {
    this.current = this.queue.shift() || null;
    if (!this.current) return;
    // A refused play (a browser that wants a click first) goes on to the next clip.
    this.current.play().catch(() => this.finish());
  }

  finish() {
    if (this.current) this.current.remove();
    this.current = null;
    if (!this.muted) this.next();
  }
}
