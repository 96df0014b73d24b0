// The cockpit page in a real browser: `zentrel-sim serve` with the real modules, Debian's
// Chromium in headless mode driven by puppeteer-core. One server per test on a port the server
// picks itself, so parallel runs never clash; only 127.0.0.1 is ever addressed.
//
//   node --test cockpit.test.mjs   with ZENTREL_SIM, ZENTREL_ROOT, ZENTREL_OUT and CHROMIUM set
import { spawn } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { createServer } from "node:net";
import path from "node:path";
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";

const SIM = process.env.ZENTREL_SIM;
const ROOT = process.env.ZENTREL_ROOT;
const OUT = process.env.ZENTREL_OUT;
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
mkdirSync(OUT, { recursive: true });

// Starts a server on a free port (or `port`); resolves with its address once it prints one.
function serve(scenario, transcript, port = 0) {
  const child = spawn(SIM, ["serve", scenario, "--port", String(port), "--transcript", transcript,
    "-q"], { stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  const address = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no address printed:\n${output}`)), 30000);
    const read = (chunk) => {
      output += chunk;
      const m = output.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.on("exit", (code) => reject(new Error(`server ended with ${code}:\n${output}`)));
  });
  const ended = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal })));
  return { child, address, ended, output: () => output };
}

async function until(what, check, timeoutMs = 30000) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - start > timeoutMs) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const shown = (page, expression) => page.evaluate(expression);

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    // Chromium's sandbox cannot start as root; anyone else keeps it.
    args: [...(process.getuid() === 0 ? ["--no-sandbox"] : []), "--disable-gpu",
      "--disable-dev-shm-usage", "--autoplay-policy=no-user-gesture-required"],
    defaultViewport: { width: 1280, height: 800 },
  });
});
after(async () => browser && browser.close());

test("a pilot signs on with the tower from the page of the manual scenario", async (t) => {
  const transcript = path.join(OUT, "manual.jsonl");
  const server = serve(path.join(ROOT, "scenarios", "manual.toml"), transcript);
  t.after(() => server.child.exitCode === null && server.child.kill("SIGKILL"));
  const url = await server.address;
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.goto(url);

  await t.test("the main page shows Communicating within simulated time", async () => {
    await until("Communicating", () =>
      shown(page, () => window.zentrel?.display(1).text().includes("Communicating")));
    await until("the tower's commands", () => shown(page, () =>
      window.zentrel.state.displays[0].labels.includes("CNTC")));
    // Paused, so that the contact below is the page's and not the timetable's (12 s).
    await page.click("#pause");
    const time = await until("the pause", () =>
      shown(page, () => window.zentrel.state.paused && window.zentrel.state.time));
    assert.ok(time < 12, `paused at ${time} s, after the timetable's own contact`);
  });

  await t.test("clicking CNTC sends the contact and the tower's reply reaches log and annotation",
    async () => {
      const cntc = await page.evaluateHandle(() =>
        [...document.querySelectorAll('.mfd[data-display="1"] .buttons button')]
          .find((b) => b.textContent === "CNTC"));
      assert.ok(cntc.asElement(), "display 1 shows a button labelled CNTC");
      await cntc.asElement().click();
      await page.click("#pause");
      await until("the tower's reply in the log", () =>
        shown(page, () => window.zentrel.log.text().includes("Alpha_TWR - Roger GL-01")));
      const log = await shown(page, () => window.zentrel.log.text());
      assert.match(log, /GL-01\s+> Alpha_TWR\s+Alpha_TWR - This is GL-01/);
      await until("the reply in the annotation", () =>
        shown(page, () => document.getElementById("annotation").textContent
          .includes("Alpha_TWR - Roger GL-01")));
      await page.screenshot({ path: path.join(OUT, "cockpit-after-contact.png") });
    });

  await t.test("the tower's reply is spoken, and with the radio muted nothing more plays",
    async () => {
      const reply = await until("the reply played", () => shown(page, () =>
        window.zentrel.radio.played.find((c) => c.text.includes("Roger GL-01"))));
      assert.equal(reply.from, "Alpha_TWR");
      const clip = await page.evaluate(async (src) => {
        const r = await fetch(src);
        const bytes = new Uint8Array(await r.arrayBuffer());
        return { status: r.status, type: r.headers.get("Content-Type"),
          riff: String.fromCharCode(...bytes.slice(0, 4)), size: bytes.length };
      }, reply.src);
      assert.deepEqual([clip.status, clip.type, clip.riff], [200, "audio/wav", "RIFF"]);
      assert.ok(clip.size > 22050, `a clip of ${clip.size} bytes is under half a second`);

      await page.click("#mute");
      const quiet = () => shown(page, () => ({
        played: window.zentrel.radio.played.length,
        playing: document.querySelectorAll("#radio-audio audio").length,
        heard: [...document.querySelectorAll("#log-rows tr")]
          .filter((tr) => tr.dataset.from === "GL-01" || tr.dataset.to === "GL-01").length,
      }));
      const muted = await quiet();
      assert.equal(muted.playing, 0);
      // A call of GL-01's own now that the radio is muted: the first command on offer.
      await until("a command offered on the main page", () => shown(page, () => {
        const d = window.zentrel.state.displays[0];
        return d.open && d.text[0].includes("Main") && d.labels[6];
      }));
      await page.click('.mfd[data-display="1"] .buttons button[data-button="6"]');
      await until("another call of GL-01's", async () => (await quiet()).heard > muted.heard);
      await new Promise((r) => setTimeout(r, 500));
      const after = await quiet();
      assert.deepEqual([after.played, after.playing], [muted.played, 0]);
      assert.equal(await shown(page, () => localStorage.getItem("zentrel.radio.muted")), "1");
    });

  await t.test("typing I on the main page opens the information page", async () => {
    await page.click('.mfd[data-display="1"] canvas');
    await page.keyboard.type("I");
    await until("the information page", () =>
      shown(page, () => window.zentrel.display(1).text().split("\n")[0].includes("Information")));
  });

  await t.test("the map shows the focus vessel inside the tower range of its base", async () => {
    const where = await shown(page, () => window.zentrel.map.describe());
    assert.equal(where.vessel, "GL-01");
    // The base the display selects (the timetable picks Bravo at 41 s), else the nearest.
    assert.equal(where.base, await shown(page, () => window.zentrel.state.selectedBase ?? "Alpha"));
    assert.ok(where.inside, `GL-01 drawn at ${where.x}, ${where.y}, outside the map`);
    assert.ok(where.distance < 150000, `GL-01 is ${where.distance} m from ${where.base}`);
  });

  await t.test("the flight panel switches the automatic pilot and flies by hand", async () => {
    const focus = () => shown(page, () =>
      window.zentrel.state.vessels.find((v) => v.name === window.zentrel.state.focus));
    await page.click("#pilot");
    await until("the automatic pilot on", async () => (await focus()).pilot !== null);
    const heading = (await focus()).heading;
    await page.type('#fly input[name="heading"]', String(Math.round(heading + 90) % 360));
    await page.click('#fly button[type="submit"]');
    await until("the automatic pilot off", async () => (await focus()).pilot === null);
    await until("the turn", async () =>
      Math.abs((await focus()).heading - heading) > 3, 15000);
  });

  await t.test("a bad request gets 400 with the reason and changes nothing", async () => {
    // Paused, so that only the requests could change what the page shows.
    await page.click("#pause");
    await until("the pause", () => shown(page, () => window.zentrel.state.paused));
    const seen = () => shown(page, () => {
      const s = window.zentrel.state;
      return JSON.stringify([window.zentrel.log.text(), s.time, s.warp, s.focus, s.displays]);
    });
    const before = await seen();
    const cases = [
      ["button", { display: 1, button: 12 }, /button/],
      ["button", { display: 3, button: 6 }, /display/],
      ["key", { display: 1, key: "F13" }, /no key/],
      ["focus", { vessel: "GL-99" }, /no vessel/],
      ["fly", { heading: "north" }, /heading/],
      ["time", { warp: 1000 }, /warp/],
      ["button", "{not json", /not JSON/],
    ];
    for (const [action, body, reason] of cases) {
      const answer = await page.evaluate(async (action, body) => {
        const r = await fetch(`/api/${action}`, {
          method: "POST",
          headers: { "Content-Type": "application/json" },
          body: typeof body === "string" ? body : JSON.stringify(body),
        });
        return { status: r.status, body: await r.json() };
      }, action, body);
      assert.equal(answer.status, 400, `${action} ${JSON.stringify(body)}`);
      assert.match(answer.body.error, reason);
    }
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await seen(), before);
    await page.click("#pause");
    await until("the run going on", () => shown(page, () => !window.zentrel.state.paused));
  });

  await t.test("a second tab sees the same simulation, and closing both leaves it running",
    async () => {
      const second = await browser.newPage();
      await second.goto(url);
      await until("the log in the second tab", () =>
        shown(second, () => window.zentrel?.log.text().includes("Alpha_TWR - Roger GL-01")));
      const [a, b] = await Promise.all([page, second].map((p) =>
        shown(p, () => window.zentrel.state.time)));
      assert.ok(Math.abs(a - b) < 1.5, `tabs at ${a} s and ${b} s`);
      await second.close();
      await page.close();
      const state = async () => (await fetch(`${url}api/state`)).json();
      const then = (await state()).time;
      await until("time to go on with no tab open", async () => (await state()).time > then + 1);
    });

  await t.test("Ctrl-C ends the server cleanly with the transcript complete", async () => {
    server.child.kill("SIGINT");
    const { code } = await server.ended;
    assert.equal(code, 0, server.output());
    const lines = readFileSync(transcript, "utf8").trim().split("\n").map((l) => JSON.parse(l));
    assert.equal(lines.at(-1).ev, "end");
    assert.ok(lines.some((l) => l.ev === "tx" && l.text.includes("Roger GL-01")));
    assert.ok(lines.some((l) => l.ev === "input" && l.button === 6 && l.t < 12));
  });
  assert.deepEqual(errors, []);
});

const HAND = () => path.join(ROOT, "scenarios", "hand.toml");

// What a tab shows of the run: whether it is live, its clock and its log.
const view = (page) => shown(page, () => ({
  live: window.zentrel?.live ?? false,
  time: window.zentrel?.state?.time ?? null,
  warp: window.zentrel?.state?.warp ?? null,
  run: window.zentrel?.run ?? null,
  rows: document.querySelectorAll("#log-rows tr").length,
}));

test("ten tabs of one browser are all live and each can press", async (t) => {
  const server = serve(HAND(), path.join(OUT, "tabs.jsonl"));
  t.after(() => server.child.kill("SIGKILL"));
  const url = await server.address;
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const tabs = [];
  for (let i = 0; i < 10; i++) {
    const tab = await context.newPage();
    await tab.goto(url);
    tabs.push(tab);
  }
  for (const tab of tabs) await until("a live tab", async () => (await view(tab)).time !== null);
  const warps = [2, 5, 10, 20, 50, 1, 2, 5, 10, 20];
  for (const [i, tab] of tabs.entries()) {
    await tab.select("#warp", String(warps[i]));
    for (const other of tabs)
      await until(`tab ${i}'s warp ${warps[i]} in every tab`, async () =>
        (await view(other)).warp === warps[i], 10000);
  }
  // A plain request of the first tab beside ten open sockets.
  const status = await tabs[0].evaluate(async () => (await fetch("/api/state")).status);
  assert.equal(status, 200);
  assert.deepEqual(await Promise.all(tabs.map((tab) =>
    shown(tab, () => window.zentrel.undelivered.length))), Array(10).fill(0));
});

test("a page open across a restart of the server says it is cut off, then shows the new run afresh",
  async (t) => {
    const first = serve(HAND(), path.join(OUT, "restart-1.jsonl"));
    t.after(() => first.child.kill("SIGKILL"));
    const url = await first.address;
    const page = await browser.newPage();
    t.after(() => page.close());
    await page.goto(url);
    await until("the first run live", async () => (await view(page)).time !== null);
    assert.ok(await shown(page, () => window.zentrel.send("open", { display: 1, mode: "Traffic Control" })));
    await until("Communicating", () =>
      shown(page, () => window.zentrel.display(1).text().includes("Communicating")));
    await shown(page, () => window.zentrel.send("button", { display: 1, button: 6 }));
    await until("the tower's reply in the log", () =>
      shown(page, () => window.zentrel.log.text().includes("Roger GL-01")), 40000);
    const before = await view(page);

    first.child.kill("SIGKILL");
    await first.ended;
    await until("the offline screen", () =>
      shown(page, () => !document.getElementById("offline").hidden));
    assert.equal(await shown(page, () => document.getElementById("pilot").disabled), true);
    await page.mouse.click(300, 300);
    assert.ok(await shown(page, () => window.zentrel.undelivered.length > 0));
    assert.match(await shown(page, () => document.getElementById("offline-note").textContent),
      /not delivered/);
    assert.equal(await shown(page, () => window.zentrel.send("pilot", { on: true })), false);

    const second = serve(HAND(), path.join(OUT, "restart-2.jsonl"), new URL(url).port);
    t.after(() => second.child.kill("SIGKILL"));
    await second.address;
    await until("the page live again", () =>
      shown(page, () => document.getElementById("offline").hidden));
    const after = await until("the new run", async () => {
      const v = await view(page);
      return v.run !== before.run && v.time !== null ? v : null;
    });
    assert.equal(after.rows, 0, "the old run's radio log is gone");
    assert.ok(after.time < before.time, `the new run at ${after.time} s, the old at ${before.time} s`);
    assert.match(await shown(page, () => document.getElementById("notice").textContent), /new run/);
    assert.equal(await shown(page, () => window.zentrel.radio.lastSeq), -1);
    assert.equal(await shown(page, () => window.zentrel.map.trails.get("GL-01")?.length ?? 0) <= 2,
      true, "the old run's trail is gone");
    assert.equal(await shown(page, () => window.zentrel.display(1).text().trim()), "",
      "the old run's display is gone");
  });

test("a run ended from the page says so and starts again as a new run", async (t) => {
  const transcript = path.join(OUT, "again.jsonl");
  const server = serve(HAND(), transcript);
  t.after(() => server.child.kill("SIGKILL"));
  const url = await server.address;
  const page = await browser.newPage();
  t.after(() => page.close());
  await page.goto(url);
  await until("the run live", async () => (await view(page)).time > 1);
  const first = await view(page);
  await page.click("#end");
  await until("the end shown", () => shown(page, () => !document.getElementById("ended").hidden));
  assert.match(await shown(page, () => document.getElementById("ended-reason").textContent),
    /ended from the page/);
  assert.equal(await shown(page, () => document.getElementById("pause").disabled), true);
  const ended = (await view(page)).time;
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await view(page)).time, ended, "an ended run stands still");

  await page.click("#restart");
  const again = await until("the new run", async () => {
    const v = await view(page);
    return v.run !== first.run && v.time !== null ? v : null;
  });
  await until("the end banner gone", () =>
    shown(page, () => document.getElementById("ended").hidden));
  assert.match(await shown(page, () => document.getElementById("notice").textContent), /new run/);
  await until("the new run going on", async () => (await view(page)).time > again.time);
  // The first run finished when the second started: its transcript is complete.
  const lines = readFileSync(transcript, "utf8").trim().split("\n").map((l) => JSON.parse(l));
  assert.deepEqual([lines.at(-1).ev, lines.at(-1).reason], ["end", "ended from the page"]);
  assert.ok(existsSync(path.join(OUT, "again-2.jsonl")), "the new run's transcript beside the first");
});

// What the page shows a pilot: the guidance line, the flight panel, display 1's buttons and the
// radio log's lines to GL-01.
const pilotView = (page) => page.evaluate(() => {
  const field = (name) => document.querySelector(`#flight dd[data-field="${name}"]`)?.textContent ?? "";
  const guidance = document.getElementById("guidance").textContent;
  const m = guidance.match(/^to (.+?) \((\w+)\)\s+brg (\d+)\s+dist ([\d.]+) (k?m)/);
  return {
    guidance,
    target: m ? m[1] : null,
    why: m ? m[2] : null,
    bearing: m ? Number(m[3]) : null,
    distance: m ? Number(m[4]) * (m[5] === "km" ? 1000 : 1) : null,
    alt: parseFloat(field("altitude")),
    status: field("status"),
    com1: field("COM1"),
    labels: [...document.querySelectorAll('.mfd[data-display="1"] .buttons button')]
      .map((b) => b.textContent),
    heard: [...document.querySelectorAll("#log-rows tr")].filter((tr) => tr.dataset.to === "GL-01")
      .map((tr) => tr.querySelector(".text").textContent),
  };
});

test("a pilot flies to the assigned pad from what the page shows, lands, and departs",
  async (t) => {
    const transcript = path.join(OUT, "hand.jsonl");
    const server = serve(HAND(), transcript);
    t.after(() => server.child.kill("SIGKILL"));
    const url = await server.address;
    const page = await browser.newPage();
    t.after(() => page.close());
    await page.goto(url);
    const press = async (label) => {
      const b = (await pilotView(page)).labels.indexOf(label);
      assert.ok(b >= 0, `a button labelled ${label}`);
      await page.click(`.mfd[data-display="1"] .buttons button[data-button="${b}"]`);
    };
    const offered = (label) => until(`${label} offered`, async () =>
      (await pilotView(page)).labels.includes(label), 60000);
    const heard = (what, pattern, ms = 120000) => until(what, async () =>
      (await pilotView(page)).heard.some((text) => pattern.test(text)), ms);
    const fly = (body) => page.evaluate((b) => window.zentrel.send("fly", b), body);
    const warp = (x) => page.evaluate((w) => window.zentrel.send("time", { warp: w }), x);

    await until("the page", () => shown(page, () => window.zentrel?.state?.time !== undefined));
    await page.select('.mfd[data-display="1"] select', "Traffic Control");
    await warp(10);
    await offered("CNTC");
    const first = await pilotView(page);
    assert.match(first.com1, /^118\.00 MHz$/, "COM1 with no Comms Radio display open");
    assert.match(first.guidance, /NAV1 /);
    await press("CNTC");
    await heard("the tower's answer", /Roger GL-01/);
    await offered("ACLR");
    await press("ACLR");
    await heard("the approach granted", /Permission for approach granted/);

    // By the guidance line alone: to the base, then to the pad it names as assigned, slower
    // the nearer, hovering over it until told to touch down.
    let pad = null;
    await until("the touchdown", async () => {
      const v = await pilotView(page);
      if (v.heard.some((text) => /Touchdown/.test(text))) return true;
      if (v.bearing === null) return false;
      const d = v.distance;
      if (v.why !== "assigned") {
        await warp(20);
        await fly({ heading: v.bearing, speed: 45, alt: 800 });
        return false;
      }
      pad = v.target;
      const marked = await shown(page, () => window.zentrel.map.assignedPad());
      assert.equal(`${marked?.base} pad ${marked?.pad}`, pad, "the map marks the pad assigned");
      await warp(d > 1500 ? 50 : d > 300 ? 10 : 2);
      const touchdown = v.heard.some((text) => /initiate touchdown/.test(text));
      if (touchdown && d < 8) await fly({ land: true });
      else if (d < 3) await fly({ hover: true });
      else await fly({
        heading: v.bearing,
        speed: d > 5000 ? 45 : d > 500 ? 18 : d > 40 ? Math.min(9, d / 10 + 2) : Math.max(0.6, d / 10),
        alt: Math.min(800, Math.max(20, d / 8)),
      });
      return false;
    }, 240000);
    const landed = await until("the landing on the pad", async () => {
      const v = await pilotView(page);
      return /^landed at /.test(v.status) ? v : null;
    });
    assert.match(pad, /^Alpha pad \d$/);
    assert.equal(landed.status, `landed at ${pad}`);
    await until("the assignment ended by the touchdown", () =>
      shown(page, () => window.zentrel.map.assignedPad() === null));

    // The departure: a base selected on the base list, the clearance asked for, take-off.
    await page.click('.mfd[data-display="1"] canvas');
    for (const key of ["I", "B", ".", ".", "Enter"]) {
      await page.keyboard.press(key);
      await new Promise((r) => setTimeout(r, 300));
    }
    await until("the main page again", () =>
      shown(page, () => window.zentrel.display(1).text().split("\n")[0].includes("Main")));
    const destination = await until("a selected base", () =>
      shown(page, () => window.zentrel.state.selectedBase));
    await until(`the map on the selected base, ${destination}`, () =>
      page.evaluate((b) => window.zentrel.map.base === b, destination));
    await offered("DCLR");
    await press("DCLR");
    await heard("the take-off clearance", /take-off and hold at (\d+)/);
    const hold = Number((await pilotView(page)).heard.map((text) =>
      text.match(/take-off and hold at (\d+)/)).find(Boolean)[1]);
    await fly({ alt: hold });
    await until("the climb", async () => (await pilotView(page)).alt > hold / 2, 60000);
    assert.equal(await shown(page, () => window.zentrel.undelivered.length), 0);
  });

test("a port in use is refused with status 2 and the reason, by another program or a serve",
  async () => {
    assert.ok(existsSync(SIM));
    const refusal = async (port) => {
      const child = spawn(SIM, ["serve", path.join(ROOT, "scenarios", "hand.toml"), "--port",
        String(port), "-q"], { stdio: ["ignore", "pipe", "pipe"] });
      let err = "";
      child.stderr.on("data", (c) => (err += c));
      const code = await new Promise((resolve) => child.on("exit", resolve));
      return { code, err };
    };
    const taken = createServer();
    await new Promise((resolve) => taken.listen(0, "127.0.0.1", resolve));
    const port = taken.address().port;
    const byOther = await refusal(port);
    taken.close();
    assert.equal(byOther.code, 2);
    assert.match(byOther.err, new RegExp(`cannot listen on 127\\.0\\.0\\.1:${port}: .*in use`));

    const first = serve(path.join(ROOT, "scenarios", "hand.toml"), path.join(OUT, "first.jsonl"));
    try {
      const url = await first.address;
      const second = await refusal(new URL(url).port);
      assert.equal(second.code, 2);
      assert.match(second.err, /in use/);
      // The first still answers every request: nothing else listens beside it.
      for (let i = 0; i < 4; i++) assert.equal((await fetch(`${url}api/state`)).status, 200);
    } finally {
      first.child.kill("SIGKILL");
    }
  });

// The fake microphone (Chromium's --use-file-for-fake-audio-capture) says "request approach" in
// GL-01's voice; the pilot signs on by clicking, then holds push-to-talk while it speaks.
test("a request spoken by push-to-talk goes out as the approach request and is answered",
  async (t) => {
    const wav = path.join(OUT, "request-approach.wav");
    execFileSync(process.env.ZENTREL_SAY_WAV, [wav, "Alpha Tower, Golf Lima zero one, request approach."]);
    const scenario = path.join(OUT, "talk.toml");
    writeFileSync(scenario, `[simulation]\nduration = 600\n\n[[vessel]]\nname = "GL-01"\n` +
      `body = "Earth"\nlat = 28.5\nlng = -81.00933\nalt = 2000\nheading = 90\nspeed = 150\n\n` +
      `[[event]]\nat = 1\nvessel = "GL-01"\ndo = "open"\n`);
    const transcript = path.join(OUT, "talk.jsonl");
    const server = serve(scenario, transcript);
    t.after(() => server.child.exitCode === null && server.child.kill("SIGKILL"));
    const talking = await puppeteer.launch({
      executablePath: CHROMIUM,
      headless: true,
      args: [...(process.getuid() === 0 ? ["--no-sandbox"] : []), "--disable-gpu",
        "--disable-dev-shm-usage", "--use-fake-ui-for-media-stream",
        "--use-fake-device-for-media-stream", `--use-file-for-fake-audio-capture=${wav}`],
      defaultViewport: { width: 1280, height: 800 },
    });
    t.after(() => talking.close());
    const page = await talking.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(String(e)));
    await page.goto(await server.address);

    await until("the tower's commands", () => shown(page, () =>
      window.zentrel?.state?.displays?.[0]?.labels.includes("CNTC")), 60000);
    await page.click('.mfd[data-display="1"] .buttons button[data-button="6"]');
    await until("the approach offered", () => shown(page, () =>
      window.zentrel.state.displays[0].labels.includes("ACLR")), 60000);

    // Held for the recording's length (0.5 s of quiet, the words, 1.5 s of quiet), less a little:
    // the fake microphone starts the file again when it is opened, and plays it in a loop.
    const talk = await page.$("#talk");
    const box = await talk.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    const seconds = (readFileSync(wav).length - 44) / 32000;  // 16 kHz, 16 bit
    await new Promise((r) => setTimeout(r, (seconds - 0.6) * 1000));
    await page.mouse.up();
    const result = await until("what was heard", () => shown(page, () => {
      const status = document.getElementById("talk-said").textContent;
      if (/^(no microphone|too short|not sent)/.test(status)) return { status };
      return window.zentrel.talk.results[0];
    }), 30000);
    assert.equal(result.code, "ACLR", JSON.stringify(result));
    assert.match(await shown(page, () => document.getElementById("talk-said").textContent),
      /heard “.*request approach”: sent ACLR/);
    await until("the tower's answer in the log", () => shown(page, () =>
      window.zentrel.log.text().includes("Permission for approach granted")), 30000);
    // The answer is to a request of GL-01's that went out after the recording was heard.
    const said = await shown(page, () => window.zentrel.state.said);
    assert.equal(said.code, "ACLR");
    assert.deepEqual(errors, []);
  });
