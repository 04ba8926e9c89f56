// The same scenario and seed give the same battle in the browser as on the
// desktop: `greenhold sim` run natively and inside the page (?sim) must print
// the same report.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { GameDriver, writeMetrics, repo } = require("./driver.js");

const native = path.resolve(process.env.GREENHOLD_NATIVE || path.join(repo, "build", "release", "greenhold"));

// The first place two JSON values differ, as a path, for the failure message.
function firstDifference(a, b, where = "$") {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null)) return `${where}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  if (a && typeof a === "object") {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      const d = firstDifference(a[k], b[k], `${where}.${k}`);
      if (d) return d;
    }
    return null;
  }
  return a === b ? null : `${where}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
}

async function browserReport(scenario) {
  const g = await GameDriver.launch({ initScript: { fn: (s) => (window.greenholdSimScenario = s), arg: scenario } });
  try {
    await g.page.goto(g.base + "?sim", { waitUntil: "load", timeout: 60000 });
    await g.waitFor(() => window.greenhold && window.greenhold.sim && window.greenhold.sim.exitCode !== null, null, "the simulator's report", 120000);
    const sim = await g.page.evaluate(() => greenhold.sim);
    assert.equal(sim.exitCode, 0, `the browser's simulator failed: ${sim.output.slice(0, 2000)}`);
    // The battle's own work per frame in the browser, without drawing.
    writeMetrics("sim-metrics", { scenario: "fixtures/short_battle.json", frames: sim.report.frames, milliseconds: sim.milliseconds, msPerFrame: sim.milliseconds / sim.report.frames });
    return sim.report;
  } finally {
    await g.close();
  }
}

test("a short battle's simulator report is the same in the browser and on the desktop", { timeout: 240000 }, async () => {
  assert.ok(fs.existsSync(native), `no native build at ${native} (build the release preset, or set GREENHOLD_NATIVE)`);
  const file = path.join(__dirname, "fixtures", "short_battle.json");
  const scenario = JSON.parse(fs.readFileSync(file, "utf8"));
  const desktop = JSON.parse(execFileSync(native, ["sim", file], { encoding: "utf8", maxBuffer: 64 << 20, timeout: 60000 }));
  // A battle worth comparing: shots, hits and deaths happen in it.
  assert.ok(desktop.events.some((e) => e.type === "damage"), "the scenario has no damage in it: make it a real fight");
  const browser = await browserReport(scenario);
  const diff = firstDifference(desktop, browser);
  assert.equal(diff, null, `the reports differ at ${diff}`);
});
