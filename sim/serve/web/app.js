// The cockpit page: one event stream from the server (/api/events: "tx" for each transmission,
// "state" a few times a second) drives the displays, the flight panel, the map and the radio
// log; every input is one POST to /api/<action> (the server checks it and answers 400 with the
// reason when it is not one it knows).
//
// Other pieces hook in through `hooks`: a function pushed onto hooks.transmission is called with
// every transmission as it arrives (the same object the log shows), hooks.state with every state.
import { DisplayView } from "./display.js";
import { RadioLog } from "./log.js";
import { TrafficMap } from "./map.js";
import { RadioVoice } from "./radio.js";

export const hooks = { transmission: [], state: [] };

const $ = (id) => document.getElementById(id);
let state = null;
let selected = 1;

async function send(action, body) {
  const response = await fetch(`/api/${action}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
  const answer = await response.json().catch(() => ({}));
  $("status").textContent = response.ok ? "" : answer.error || `refused (${response.status})`;
  return response.ok;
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

function onState(s) {
  state = s;
  $("clock").textContent = s.clock.replace(/^\[|\]$/g, "");
  const pause = $("pause");
  pause.textContent = s.over ? `ended: ${s.endReason}` : s.paused ? "Run" : "Pause";
  pause.classList.toggle("on", s.paused);
  if (document.activeElement !== $("warp")) $("warp").value = String(s.warp);
  showFocusChoices(s);
  showPanel(s);
  (s.displays || []).forEach((d, i) => displays[i].update(d));
  $("annotation").textContent = s.annotation ?? "";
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

function connect() {
  const events = new EventSource("/api/events");
  events.addEventListener("open", () => {
    $("connection").textContent = "live";
    $("connection").classList.add("live");
  });
  events.addEventListener("error", () => {
    $("connection").textContent = "reconnecting";
    $("connection").classList.remove("live");
  });
  events.addEventListener("state", (e) => onState(JSON.parse(e.data)));
  events.addEventListener("tx", (e) => onTransmission(JSON.parse(e.data)));
}

// Typed keys go to the selected display, as a scenario's `key` event: letters, digits,
// punctuation and Enter (as "Return"). Keys typed into the page's own fields stay there.
document.addEventListener("keydown", (e) => {
  if (e.ctrlKey || e.metaKey || e.altKey) return;
  if (e.target.closest && e.target.closest("input, select, textarea")) return;
  let key = null;
  if (e.key === "Enter") key = "Return";
  else if (e.key.length === 1 && e.key > " " && e.key <= "~") key = e.key;
  if (!key) return;
  e.preventDefault();
  send("key", { display: selected, key });
});

$("pause").addEventListener("click", () => state && send("time", { paused: !state.paused }));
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

fetch("/api/world").then((r) => r.json()).then((world) => {
  map.setWorld(world);
  showBases(world);
  connect();
});

// For tests and the console: what the page shows.
window.zentrel = {
  hooks,
  map,
  log,
  radio,
  get state() { return state; },
  display: (i) => displays[i - 1],
  send,
};
