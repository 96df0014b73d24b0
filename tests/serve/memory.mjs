// The server's memory with many pages over a long while: TABS cockpit tabs in Debian's headless
// Chromium and SLOW slow readers (WebSockets that read 4 KiB every 4 s and never answer a ping,
// so the server drops them after its idle time; each is replaced by a new one after 45 s, since
// at that pace it would take minutes to read up to the server's close), for MINUTES minutes, the
// server's resident memory and open descriptors sampled every 30 s. Not a test: its figures are
// in BENCHMARKS.md. Run it through run.sh (only 127.0.0.1 is addressed):
//   bash tests/serve/run.sh build/bin/zentrel-sim build memory.mjs [TABS [SLOW [MINUTES]]]
import { spawn } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { connect } from "node:net";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [tabs = 100, slow = 20, minutes = 10] = process.argv.slice(2).map(Number);
const scenario = path.join(process.env.ZENTREL_ROOT, "scenarios", "demo.toml");
const sim = spawn(process.env.ZENTREL_SIM, ["serve", scenario, "--port", "0", "-q"],
  { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((resolve) => {
  let out = "";
  sim.stdout.on("data", (c) => {
    out += c;
    const m = out.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
    if (m) resolve(m[1]);
  });
});
const port = Number(new URL(url).port);

const rssKiB = () => Number(readFileSync(`/proc/${sim.pid}/status`, "utf8")
  .match(/VmRSS:\s+(\d+)/)[1]);
const descriptors = () => readdirSync(`/proc/${sim.pid}/fd`).length;

// A reader that takes one chunk every 4 s and never answers the server's pings.
const SLOW_LIFE_MS = 45000;
let slowConnections = 0;
let stopping = false;
function slowReader() {
  if (stopping) return;
  ++slowConnections;
  const socket = connect(port, "127.0.0.1");
  socket.setNoDelay(true);
  socket.on("connect", () => socket.write(
    "GET /api/live HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"));
  socket.pause();
  const timer = setInterval(() => socket.read(4096), 4000);
  const life = setTimeout(() => socket.destroy(), SLOW_LIFE_MS);
  socket.on("close", () => {
    clearTimeout(life);
    clearInterval(timer);
    setTimeout(slowReader, 100);
  });
  socket.on("error", () => {});
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM,
  headless: true,
  args: [...(process.getuid() === 0 ? ["--no-sandbox"] : []), "--disable-gpu",
    "--disable-dev-shm-usage", "--mute-audio"],
});
try {
  let started = Date.now();
  const samples = [];
  const sample = async () => {
    const state = await (await fetch(`${url}api/state`)).json();
    const server = await (await fetch(`${url}api/server`)).json();
    const row = { minute: (Date.now() - started) / 60000, rssMiB: rssKiB() / 1024,
      descriptors: descriptors(), simTime: state.time, slowConnections, server };
    samples.push(row);
    console.log(JSON.stringify(row));
  };
  for (let i = 0; i < tabs; i++) {
    const page = await browser.newPage();
    // A crowded machine now and then fails a load; the tab tries again.
    for (let attempt = 1; ; attempt++) {
      try {
        await page.goto(url, { waitUntil: "domcontentloaded", timeout: 120000 });
        break;
      } catch (e) {
        if (attempt === 3) throw e;
      }
    }
  }
  for (let i = 0; i < slow; i++) slowReader();
  // The minutes count from here: every tab open, every slow reader started.
  const opening = (Date.now() - started) / 1000;
  started = Date.now();
  await sample();
  while (Date.now() - started < minutes * 60000) {
    await new Promise((r) => setTimeout(r, 30000));
    await sample();
  }
  const pages = await browser.pages();
  const live = (await Promise.all(pages.map((p) => p.evaluate(() => window.zentrel?.live ?? false)
    .catch(() => false)))).filter(Boolean).length;
  const first = samples[1] ?? samples[0];
  const last = samples.at(-1);
  console.log(`${tabs} tabs opened in ${opening.toFixed(0)} s (live at the end: ${live}), ` +
    `slow readers ${slow} ` +
    `(connections made: ${slowConnections}), ${minutes} min: resident ${first.rssMiB.toFixed(1)} MiB ` +
    `after the first 30 s, ${last.rssMiB.toFixed(1)} MiB at the end, ` +
    `peak ${Math.max(...samples.map((s) => s.rssMiB)).toFixed(1)} MiB`);
} finally {
  stopping = true;
  await browser.close();
  sim.kill("SIGINT");
}
process.exit(0);
