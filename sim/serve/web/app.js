// The cockpit page: one WebSocket to the server (link.js; the messages are in
// sim/serve/protocol.md): "hello" names the run and its world, "tx" brings each transmission and
// "state" a few times a second drives the displays, the flight panel, the map and the radio log;
// every input goes over the same socket and is answered (refused inputs with the reason).
//
// A hello naming another run than the one shown (the server was restarted, or the run started
// again) starts the page afresh: log, trail, audio and displays. While the socket is down the page
// says so over everything, its controls are disabled, and a click or key says it was not
// delivered.
//
// Other pieces hook in through `hooks`: a function pushed onto hooks.transmission is called with
// every transmission as it arrives (the same object the log shows), hooks.state with every state.
import { DisplayView } from "./display.js";
import { Link } from "./link.js";
import { RadioLog } from "./log.js";
import { TrafficMap } from "./map.js";
import { RadioVoice } from "./radio.js";
import { PushToTalk } from "./talk.js";

export const hooks = { transmission: [], state: [] };

const $ = (id) => document.getElementById(id);
let state = null;
let selected = 1;
let run = null;  // the identity of the run shown
let link = null;
const undelivered = [];  // what was not delivered, for people and tests

function say(text) {
  $("status").textContent = text;
}

async function send(action, body = {}) {
  const answer = await link.send(action, body);
  if (answer.ok) {
    say("");
  } else {
    say(answer.error);
    if (/^not delivered/.test(answer.error)) {
      undelivered.push({ action, error: answer.error });
      if (undelivered.length > 50) undelivered.shift();
      $("offline-note").textContent = answer.error;
    }
  }
  return answer.ok;
}

function selectDisplay(index) {
  selected = index;
  displays.forEach((d) => d.select(d.index === index));
}

const displays = [1, 2].map((i) => new DisplayView($("displays"), i, send, selectDisplay));
selectDisplay(1);
const map = new TrafficMap($("map"));
const log = new RadioLog($("log-rows"), $("log"), $("log-frequency"), $("log-vessel"));
const radio = new RadioVoice($("radio-audio"), $("mute"));
hooks.state.push((s) => radio.state(s));
hooks.transmission.push((tx) => radio.transmission(tx));
// A spoken request is for the display in Traffic Control: the selected one when both are.
const talk = new PushToTalk($("talk"), $("talk-said"), () => {
  const traffic = (state?.displays || []).filter((d) => d.open && d.mode === "Traffic Control");
  return (traffic.find((d) => d.display === selected) || traffic[0] || { display: selected }).display;
});
hooks.state.push((s) => talk.state(s));

function fixed(x, digits, unit) {
  return x === null || x === undefined ? "—" : `${Number(x).toFixed(digits)}${unit}`;
}

function showPanel(s) {
  const v = s.vessels.find((x) => x.name === s.focus);
  $("vessel-name").textContent = v ? v.name : "no vessel";
  if (!v) return;
  const p = s.panel || {};
  const status = v.landed ? (v.base ? `landed at ${v.base} pad ${v.pad}` : "landed") : "airborne";
  const rows = [
    ["altitude", fixed(v.alt, 0, " m")],
    ["airspeed", fixed(v.airspeed, 1, " m/s")],
    ["heading", `${String(Math.round(v.heading) % 360).padStart(3, "0")}°`],
    ["status", status],
    ["pilot", v.pilot ?? "by hand"],
    ["COM1", p.com1 ? `${p.com1} MHz` : "—"],
    ["COM2", p.com2 ? `${p.com2} MHz` : "—"],
    ...(p.nav || []).map((mhz, i) => [`NAV${i + 1}`, fixed(mhz, 2, " MHz")]),
    ["XPDR", fixed(p.xpdr, 2, " MHz")],
  ];
  const dl = $("flight");
  dl.replaceChildren(...rows.flatMap(([name, value]) => {
    const dt = document.createElement("dt");
    dt.textContent = name;
    const dd = document.createElement("dd");
    dd.textContent = value;
    dd.dataset.field = name;
    return [dt, dd];
  }));
  const pilot = $("pilot");
  pilot.classList.toggle("on", v.pilot !== null);
  pilot.textContent = v.pilot !== null ? "Automatic pilot: on" : "Automatic pilot: off";
}

function showFocusChoices(s) {
  const focus = $("focus");
  const names = s.vessels.filter((v) => v.focusable).map((v) => v.name);
  if ([...focus.options].map((o) => o.value).join("\n") !== names.join("\n"))
    focus.replaceChildren(...names.map((n) => new Option(n, n)));
  if (document.activeElement !== focus) focus.value = s.focus ?? "";
}

function showBases(world) {
  const select = $("base");
  select.replaceChildren(...world.bases.map((b) => new Option(`${b.name} (${b.body})`, b.name)));
}

function showEnd(s) {
  const ended = $("ended");
  ended.hidden = !s.over;
  if (s.over) $("ended-reason").textContent = `The run has ended (${s.endReason}).`;
  $("end").disabled = s.over || !link.live;
}

function onState(s) {
  state = s;
  $("clock").textContent = s.clock.replace(/^\[|\]$/g, "");
  const pause = $("pause");
  pause.textContent = s.paused ? "Run" : "Pause";
  pause.disabled = s.over || !link.live;
  pause.classList.toggle("on", s.paused);
  if (document.activeElement !== $("warp")) $("warp").value = String(s.warp);
  showFocusChoices(s);
  showPanel(s);
  (s.displays || []).forEach((d, i) => displays[i].update(d));
  $("annotation").textContent = s.annotation ?? "";
  $("guidance").textContent = s.guidance ? `${s.guidance}\n${s.nav ?? ""}` : "";
  showEnd(s);
  log.setVessels(s.vessels.map((v) => v.name));
  log.setFocus(s.focus);
  map.update(s);
  if (map.base && $("base").value !== map.base) $("base").value = map.base;
  const where = map.describe();
  $("map-caption").textContent = where && where.distance !== null
    ? `${where.vessel}: ${(where.distance / 1000).toFixed(1)} km from ${where.base}` : "";
  for (const f of hooks.state) f(s);
}

function onTransmission(tx) {
  log.add(tx);
  for (const f of hooks.transmission) f(tx);
}

// A run other than the one shown: everything of the old one goes.
function onHello(hello) {
  const fresh = run !== null && hello.run !== run;
  run = hello.run;
  radio.setRun(run);
  map.setWorld(hello.world);
  showBases(hello.world);
  if (!fresh) return;
  state = null;
  log.clear();
  map.clear();
  radio.clear();
  displays.forEach((d) => d.clear());
  $("annotation").textContent = "";
  $("guidance").textContent = "";
  $("notice").textContent = "A new run started: the page shows it from its beginning.";
  $("notice").hidden = false;
  setTimeout(() => ($("notice").hidden = true), 8000);
}

function onMessage(m) {
  if (m.type === "hello") onHello(m);
  else if (m.type === "tx") onTransmission(m.tx);
  else if (m.type === "state") onState(m.state);
}

// Every control of the page, but the radio switch (the page's own) and the offline screen.
function controls() {
  return document.querySelectorAll("main button, main select, main input, header button, header select");
}

function onLive(live) {
  $("connection").textContent = live ? "live" : "reconnecting";
  $("connection").classList.toggle("live", live);
  $("offline").hidden = live;
  document.body.classList.toggle("offline", !live);
  for (const c of controls()) if (c.id !== "mute") c.disabled = !live;
  if (live) {
    $("offline-note").textContent = "";
    say("");
  }
}

// Typed keys go to the selected display, as a scenario's `key` event: letters, digits,
// punctuation and Enter (as "Return"). Keys typed into the page's own fields stay there.
// The space bar, held, is push-to-talk (it is no key of the displays).
document.addEventListener("keydown", (e) => {
  if (e.ctrlKey || e.metaKey || e.altKey) return;
  if (e.key === " " && !(e.target.closest && e.target.closest("input, select, textarea, button"))) {
    e.preventDefault();
    if (!e.repeat && link.live) talk.start();
    return;
  }
  if (!link.live && e.key.length === 1) {
    send("key", { display: selected, key: e.key });  // says it was not delivered
    return;
  }
  if (e.target.closest && e.target.closest("input, select, textarea")) return;
  let key = null;
  if (e.key === "Enter") key = "Return";
  else if (e.key.length === 1 && e.key > " " && e.key <= "~") key = e.key;
  if (!key) return;
  e.preventDefault();
  send("key", { display: selected, key });
});

document.addEventListener("keyup", (e) => {
  if (e.key === " ") talk.stop();
});
$("pause").addEventListener("click", () => state && send("time", { paused: !state.paused }));
$("end").addEventListener("click", () => send("end"));
$("restart").addEventListener("click", () => send("restart"));
// The offline screen lies over the controls: a click on it is an input that did not go.
$("offline").addEventListener("click", () => {
  const error = "not delivered: the simulation is not connected";
  undelivered.push({ action: "click", error });
  $("offline-note").textContent = "That click was not delivered: the simulation is not connected.";
});
$("warp").addEventListener("change", () => send("time", { warp: Number($("warp").value) }));
$("focus").addEventListener("change", () => send("focus", { vessel: $("focus").value }));
$("pilot").addEventListener("click", () => {
  const v = state && state.vessels.find((x) => x.name === state.focus);
  if (v) send("pilot", { on: v.pilot === null });
});
$("fly").addEventListener("submit", (e) => {
  e.preventDefault();
  const body = {};
  for (const name of ["heading", "speed", "alt"]) {
    const value = e.target.elements[name].value;
    if (value !== "") body[name] = Number(value);
  }
  send("fly", body);
});
$("land").addEventListener("click", () => send("fly", { land: true }));
$("hover").addEventListener("click", () => send("fly", { hover: true }));
$("base").addEventListener("change", () => {
  map.base = $("base").value;
  map.fitBase();
});
$("fit").addEventListener("click", () => {
  map.follow = false;
  map.fitBase();
});
$("follow").addEventListener("click", () => {
  map.follow = !map.follow;
  $("follow").classList.toggle("on", map.follow);
  map.draw();
});

link = new Link(onMessage, onLive);

// For tests and the console: what the page shows.
window.zentrel = {
  hooks,
  map,
  log,
  radio,
  talk,
  get state() { return state; },
  get run() { return run; },
  get live() { return link.live; },
  undelivered,
  display: (i) => displays[i - 1],
  send,
};
