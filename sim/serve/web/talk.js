// Push-to-talk: while the "Hold to talk" button or the space bar is held, the microphone is
// recorded (getUserMedia); on release the recording goes to the server as a WAV (16 kHz, mono,
// 16 bit: what the recogniser listens at) by POST /api/say. The server recognises it against
// what the focus vessel's Traffic Control main page offers at that moment and presses the
// matching command, or nothing; the state's "said" brings what it heard and did, which the page
// shows beside the button ("nothing matched" says so plainly, with the reason).
//
// The microphone is opened afresh for each press and closed on release, so the browser shows it
// in use only while the pilot talks.

const RATE = 16000;
const LONGEST = 30;  // s of recording at most; the server takes a minute

// Mono float samples at `from` Hz to `to` Hz: each output sample the mean of the input samples
// it covers (enough of a low-pass for speech from 44.1 or 48 kHz down to 16 kHz).
function resample(samples, from, to) {
  if (from === to) return samples;
  const ratio = from / to;
  const out = new Float32Array(Math.floor(samples.length / ratio));
  for (let i = 0; i < out.length; ++i) {
    const start = Math.floor(i * ratio);
    const end = Math.min(samples.length, Math.max(start + 1, Math.floor((i + 1) * ratio)));
    let sum = 0;
    for (let j = start; j < end; ++j) sum += samples[j];
    out[i] = sum / (end - start);
  }
  return out;
}

function wav(samples, rate) {
  const bytes = new DataView(new ArrayBuffer(44 + samples.length * 2));
  const text = (at, s) => [...s].forEach((c, i) => bytes.setUint8(at + i, c.charCodeAt(0)));
  text(0, "RIFF");
  bytes.setUint32(4, 36 + samples.length * 2, true);
  text(8, "WAVEfmt ");
  bytes.setUint32(16, 16, true);
  bytes.setUint16(20, 1, true);  // PCM
  bytes.setUint16(22, 1, true);  // mono
  bytes.setUint32(24, rate, true);
  bytes.setUint32(28, rate * 2, true);
  bytes.setUint16(32, 2, true);
  bytes.setUint16(34, 16, true);
  text(36, "data");
  bytes.setUint32(40, samples.length * 2, true);
  samples.forEach((x, i) => bytes.setInt16(44 + i * 2, Math.max(-1, Math.min(1, x)) * 32767, true));
  return new Blob([bytes.buffer], { type: "audio/wav" });
}

export class PushToTalk {
  // `display()`: the display the request is for (the one in Traffic Control).
  constructor(button, status, display) {
    this.button = button;
    this.status = status;
    this.display = display;
    this.recording = null;
    this.lastSaid = 0;
    this.results = [];  // every answer shown, for people and tests
    const press = (e) => {
      e.preventDefault();
      this.start();
    };
    const release = (e) => {
      e.preventDefault();
      this.stop();
    };
    button.addEventListener("pointerdown", press);
    button.addEventListener("pointerup", release);
    button.addEventListener("pointerleave", () => this.recording && this.stop());
  }

  show(text) {
    this.status.textContent = text;
  }

  async start() {
    if (this.recording || this.button.disabled) return;
    const r = { chunks: [], stopped: false };
    this.recording = r;
    this.button.classList.add("on");
    this.show("listening…");
    try {
      r.stream = await navigator.mediaDevices.getUserMedia({
        audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false },
      });
    } catch (e) {
      this.recording = null;
      this.button.classList.remove("on");
      this.show(`no microphone: ${e.message || e.name}`);
      return;
    }
    r.context = new AudioContext();
    const source = r.context.createMediaStreamSource(r.stream);
    r.node = r.context.createScriptProcessor(4096, 1, 1);
    r.node.onaudioprocess = (e) => {
      if (r.chunks.length * 4096 < LONGEST * r.context.sampleRate)
        r.chunks.push(new Float32Array(e.inputBuffer.getChannelData(0)));
    };
    source.connect(r.node);
    r.node.connect(r.context.destination);
    if (r.stopped) this.stop();  // released while the microphone was opening
  }

  async stop() {
    const r = this.recording;
    if (!r) return;
    r.stopped = true;
    if (!r.context) return;  // stop() runs again once the microphone is open
    this.recording = null;
    this.button.classList.remove("on");
    r.node.disconnect();
    r.stream.getTracks().forEach((t) => t.stop());
    const rate = r.context.sampleRate;
    await r.context.close();
    const all = new Float32Array(r.chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of r.chunks) {
      all.set(c, at);
      at += c.length;
    }
    if (all.length < rate / 10) {
      this.show("too short: hold to talk while you speak");
      return;
    }
    this.show("sent, listening for what it was…");
    try {
      const answer = await fetch(`/api/say?display=${this.display()}`, {
        method: "POST", headers: { "Content-Type": "audio/wav" }, body: wav(resample(all, rate, RATE), RATE),
      });
      if (!answer.ok) this.show(`not sent: ${(await answer.json()).error}`);
    } catch (e) {
      this.show(`not sent: ${e.message}`);
    }
  }

  // The state's "said": what the server heard and did with the latest recording.
  state(s) {
    const said = s.said;
    if (!said || said.n === this.lastSaid) return;
    this.lastSaid = said.n;
    const heard = said.heard ? `heard “${said.heard}”` : "heard nothing";
    const text = said.code ? `${heard}: sent ${said.code}` : `${heard}: nothing matched (${said.why})`;
    this.results.push({ heard: said.heard, code: said.code, why: said.why });
    this.show(text);
  }
}
