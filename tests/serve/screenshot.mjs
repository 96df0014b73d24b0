// The picture of the cockpit page in the README: GL-01 of the landing scenario in the middle of
// its approach to Alpha under the automatic pilot. Not a test; run it through run.sh:
//   bash tests/serve/run.sh build/bin/zentrel-sim build screenshot.mjs docs/cockpit.png
import { spawn } from "node:child_process";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [file] = process.argv.slice(2);
const sim = spawn(process.env.ZENTREL_SIM,
  ["serve", path.join(process.env.ZENTREL_ROOT, "scenarios", "landing.toml"), "--port", "0", "-q"],
  { stdio: ["ignore", "pipe", "inherit"] });
const url = await new Promise((resolve) => {
  let out = "";
  sim.stdout.on("data", (c) => {
    out += c;
    const m = out.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
    if (m) resolve(m[1]);
  });
});
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM,
  args: [...(process.getuid() === 0 ? ["--no-sandbox"] : []), "--disable-gpu", "--hide-scrollbars"],
  defaultViewport: { width: 1280, height: 800 },
});
try {
  const page = await browser.newPage();
  await page.goto(url);
  const distance = () => page.evaluate(() => window.zentrel?.map.describe()?.distance ?? 1e9);
  const post = (action, body) => page.evaluate((a, b) => window.zentrel.send(a, b), action, body);
  await page.waitForFunction(() => window.zentrel?.state?.vessels);
  await page.select('.mfd[data-display="2"] select', "Comms Radio");
  await post("time", { warp: 20 });
  while ((await distance()) > 4500) await new Promise((r) => setTimeout(r, 100));
  await post("time", { warp: 1 });
  await page.click("#fit");
  await new Promise((r) => setTimeout(r, 2500));
  await page.screenshot({ path: file });
  console.log(`${file}: GL-01 ${(await distance()).toFixed(0)} m from Alpha`);
} finally {
  await browser.close();
  sim.kill("SIGINT");
}
