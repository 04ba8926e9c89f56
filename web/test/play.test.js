// The game in a phone's browser, played by touch from the main menu into a
// battle (the steps are in steps.js), then reloaded to see that the settings
// were kept. Writes screenshots and the measured timings to web/test-output/.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { GameDriver, writeMetrics, outputDir } = require("./driver.js");
const { steps } = require("./steps.js");

test("a player's finger from the main menu into a battle, and the settings kept", { timeout: 300000 }, async (t) => {
  // Screenshots of an earlier run would mix with this one's.
  if (fs.existsSync(outputDir)) for (const f of fs.readdirSync(outputDir)) if (f.endsWith(".png")) fs.rmSync(`${outputDir}/${f}`);
  const g = await GameDriver.launch();
  const metrics = { steps: {}, skipped: [] };
  try {
    const timings = await g.load();
    metrics.loadToFirstFrameMs = Math.round(timings.firstFrame - timings.loadStart);
    metrics.loadToRuntimeMs = Math.round(timings.runtimeReady - timings.loadStart);
    await g.screenshot("loaded");

    for (const step of steps) {
      if (step.ready && !(await step.ready(g))) {
        metrics.skipped.push(step.name);
        t.diagnostic(`step "${step.name}": not in the game yet, skipped`);
        continue;
      }
      const begin = Date.now();
      try {
        await step.run(g);
      } catch (e) {
        await g.screenshot(`${step.name}-failed`).catch(() => {});
        e.message = `step "${step.name}": ${e.message}`;
        throw e;
      }
      metrics.steps[step.name] = Date.now() - begin;
      await g.screenshot(step.name);
    }

    // The battle's frame time: three seconds of frames, measured in the page.
    await g.page.evaluate(() => greenhold.clearFrameTimes());
    const rafMs = await g.frameInterval(180);
    const s = await g.state();
    assert.equal(s.scene, "战斗");
    metrics.battleFrame = { workMsMean: s.frameMs.mean, workMsMax: s.frameMs.max, frames: s.frameMs.count, intervalMs: rafMs };
    const ui = await g.component("Manager_UI管理器");
    metrics.purse = { 属性_阳光: ui.fields["属性_阳光"], 属性_叶绿素: ui.fields["属性_叶绿素"] };

    // Settings live in IndexedDB: a reload starts in English.
    await g.page.evaluate(() => greenhold.whenPersisted());
    assert.equal((await g.state()).storage, "indexeddb");
    await g.load();
    await g.waitForScene("主菜单");
    const again = await g.state();
    assert.equal(again.settings["设置_英语"], 1, "the language setting survives a reload");
    assert.equal(again.settings["UnlockLevel"], 1, "the first level stays unlocked");
    await g.waitFor((p) => (greenhold.widgets().find((w) => w.path === p) || {}).text === "Start", "画布/菜单面板/开始游戏/字", "the reloaded menu in English");
    await g.screenshot("reloaded-in-english");

    const blocked = g.pageLog.filter((l) => l.startsWith("blocked request"));
    assert.deepEqual(blocked, [], "the page asked for nothing beyond its own server");
  } finally {
    metrics.screenshots = g.shots;
    const file = writeMetrics("play-metrics", metrics);
    t.diagnostic(`metrics in ${file}: ${JSON.stringify({ loadToFirstFrameMs: metrics.loadToFirstFrameMs, battleFrame: metrics.battleFrame, skipped: metrics.skipped })}`);
    t.diagnostic(`screenshots in ${outputDir}`);
    await g.close();
  }
});
