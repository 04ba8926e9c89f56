// Drives the browser build in headless Chromium with a touch screen, through
// the page's read-only hook (window.greenhold, docs/web.md). Every wait is
// bounded and fails with what the game showed at the time.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");
const { startServer } = require("../server.js");

const repo = path.resolve(__dirname, "..", "..");
const webDir = path.resolve(process.env.GREENHOLD_WEB_DIR || path.join(repo, "build-web"));
const outputDir = path.resolve(process.env.GREENHOLD_WEB_OUTPUT || path.join(repo, "web", "test-output"));

// Chromium must not try to reach the network (this machine has none).
const chromiumFlags = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-default-apps",
  "--disable-extensions",
  "--no-default-browser-check",
  "--metrics-recording-only",
];

function findChromium() {
  if (process.env.GREENHOLD_CHROMIUM) return process.env.GREENHOLD_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", 'command -v "$1"', "sh", name], { encoding: "utf8" }).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (install Debian's chromium, or set GREENHOLD_CHROMIUM)");
}

function checkBuild() {
  for (const f of ["index.html", "page.js", "greenhold.js", "greenhold.wasm", "greenhold.data"]) {
    if (!fs.existsSync(path.join(webDir, f))) throw new Error(`${path.join(webDir, f)} is missing: build it with ./web.sh --build`);
  }
}

class GameDriver {
  static async launch(options = {}) {
    checkBuild();
    const server = await startServer(webDir, 0);
    const base = `http://127.0.0.1:${server.address().port}/`;
    let browser;
    try {
      browser = await chromium.launch({
        executablePath: findChromium(),
        headless: true,
        args: chromiumFlags,
        timeout: 60000,
      });
    } catch (e) {
      server.close();
      throw e;
    }
    const driver = new GameDriver(server, browser, base, options);
    await driver.newContext();
    return driver;
  }

  constructor(server, browser, base, options) {
    this.server = server;
    this.browser = browser;
    this.base = base;
    this.options = options;
    this.pageLog = [];
    this.shots = [];
  }

  // A landscape phone: touch, high-DPI, mobile viewport.
  async newContext() {
    if (this.context) await this.context.close();
    this.context = await this.browser.newContext({
      viewport: this.options.viewport || { width: 915, height: 412 },
      deviceScaleFactor: this.options.deviceScaleFactor || 2,
      isMobile: true,
      hasTouch: true,
      locale: "zh-CN",
    });
    // Loopback only: anything else the page asks for is refused.
    await this.context.route("**/*", (route) => {
      const url = new URL(route.request().url());
      if (url.hostname === "127.0.0.1" && url.port === String(this.server.address().port)) return route.continue();
      this.pageLog.push(`blocked request to ${url.origin}`);
      return route.abort("blockedbyclient");
    });
    // Headless Chromium lets sound start at once whatever the autoplay policy;
    // a phone keeps it suspended until the first touch. Do as the phone does,
    // so the test sees whether the page starts the sound on that touch.
    await this.context.addInitScript(() => {
      for (const name of ["AudioContext", "webkitAudioContext"]) {
        const Real = window[name];
        if (!Real) continue;
        window[name] = class extends Real {
          constructor(...args) {
            super(...args);
            this.suspend();
          }
        };
      }
    });
    if (this.options.initScript) await this.context.addInitScript(this.options.initScript.fn, this.options.initScript.arg);
    this.page = await this.context.newPage();
    this.page.on("console", (m) => this.pageLog.push(`console.${m.type()}: ${m.text()}`));
    this.page.on("pageerror", (e) => this.pageLog.push(`page error: ${e.message}`));
  }

  async close() {
    try {
      if (this.browser) await this.browser.close();
    } finally {
      await new Promise((resolve) => this.server.close(resolve));
    }
  }

  // Loads the page and waits for the first frame. Returns the page's timings.
  async load(query = "", timeout = 60000) {
    await this.page.goto(this.base + query, { waitUntil: "load", timeout });
    await this.waitFor(() => window.greenhold && (window.greenhold.timings.firstFrame !== null || window.greenhold.exitCode !== null || window.greenhold.sim !== null), null, "the game's first frame", timeout);
    const result = await this.page.evaluate(() => ({ timings: greenhold.timings, exitCode: greenhold.exitCode, log: greenhold.log }));
    if (result.exitCode !== null && result.timings.firstFrame === null) throw new Error(`the game stopped before its first frame (exit ${result.exitCode}):\n${result.log.join("\n")}`);
    return result.timings;
  }

  // What the game shows now, for failure messages.
  async describe() {
    try {
      const s = await this.page.evaluate(() => ({ state: greenhold.state(), log: greenhold.log.slice(-15) }));
      const st = s.state || {};
      return `scene ${JSON.stringify(st.scene)}, frame ${st.frame}, settings ${JSON.stringify(st.settings)}\n  game log: ${s.log.join("\n            ")}\n  page: ${this.pageLog.slice(-8).join("\n        ")}`;
    } catch (e) {
      return `(the page cannot be read: ${e.message})`;
    }
  }

  async waitFor(fn, arg, what, timeout = 15000) {
    try {
      await this.page.waitForFunction(fn, arg, { timeout, polling: 50 });
    } catch (e) {
      throw new Error(`waited ${timeout / 1000} s for ${what}; ${await this.describe()}`);
    }
  }

  state() {
    return this.page.evaluate(() => greenhold.state());
  }
  component(className) {
    return this.page.evaluate((c) => greenhold.component(c), className);
  }
  objects(className) {
    return this.page.evaluate((c) => greenhold.objects(c), className);
  }
  async widget(pathName) {
    const all = await this.page.evaluate(() => greenhold.widgets());
    return all.find((w) => w.path === pathName) || null;
  }

  async waitForScene(name, timeout = 20000) {
    await this.waitFor((n) => greenhold.state() && greenhold.state().scene === n, name, `scene "${name}"`, timeout);
  }

  // Waits until the widget is shown and laid out, then taps its centre.
  async tap(pathName, timeout = 15000) {
    await this.waitFor(
      (p) => {
        const w = greenhold.widgets().find((x) => x.path === p);
        return w && w.active && w.window && w.window[2] > 0 && w.window[3] > 0;
      },
      pathName,
      `widget "${pathName}" to be shown`,
      timeout
    );
    const w = await this.widget(pathName);
    await this.tapWindow(w.window[0] + w.window[2] / 2, w.window[1] + w.window[3] / 2);
  }

  // A tap at a point in the canvas's own (CSS) pixels.
  async tapWindow(x, y) {
    const c = await this.page.evaluate(() => greenhold.canvasRect());
    await this.page.touchscreen.tap(c.x + x, c.y + y);
    // Down and up arrive between two frames; let the game see both.
    await this.frames(3);
  }

  async frames(n) {
    const start = (await this.state()).frame;
    await this.waitFor((f) => greenhold.state() && greenhold.state().frame >= f, start + n, `${n} frames`, 10000);
  }

  // The page's mean frame interval (ms) over n animation frames.
  frameInterval(n) {
    return this.page.evaluate(
      (count) =>
        new Promise((resolve) => {
          const stamps = [];
          const tick = (now) => {
            stamps.push(now);
            if (stamps.length < count + 1) requestAnimationFrame(tick);
            else resolve((stamps[stamps.length - 1] - stamps[0]) / (stamps.length - 1));
          };
          requestAnimationFrame(tick);
        }),
      n
    );
  }

  // Waits until the card widget at `path` has cooled down (a fresh battle
  // card cools down before its first use).
  async waitForCardReady(path, timeout = 30000) {
    await this.waitFor(
      (p) => {
        const c = greenhold.objects("Data_UI_卡牌").find((x) => x.object === p);
        return c && c.fields["属性_冷却"] >= c.fields["属性_冷却_上限"];
      },
      path,
      `the card ${path} to be ready`,
      timeout
    );
  }

  async screenshot(name) {
    fs.mkdirSync(outputDir, { recursive: true });
    const file = path.join(outputDir, `${String(this.shots.length + 1).padStart(2, "0")}-${name}.png`);
    await this.page.screenshot({ path: file });
    this.shots.push(file);
    return file;
  }
}

function writeMetrics(name, data) {
  fs.mkdirSync(outputDir, { recursive: true });
  const file = path.join(outputDir, `${name}.json`);
  fs.writeFileSync(file, JSON.stringify(data, null, 2) + "\n");
  return file;
}

module.exports = { GameDriver, writeMetrics, repo, webDir, outputDir };
