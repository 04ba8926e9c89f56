// Twenty pea shooters of the plants' camp against twenty of the zombies'
// camp in the sandbox, placed by touch as a player does (main menu, sandbox,
// card choice, the held card tapped on cell after cell), then the game's own
// work per frame (the page's frameMs) while they fight. Writes
// web/test-output/sandbox-metrics.json; the figure is recorded, not judged
// (docs/performance.md), with the page's frame interval beside it.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { GameDriver, writeMetrics } = require("./driver.js");

const perSide = 20;
const health = 30000;

async function peaShooterCards(g) {
  return (await g.objects("Data_UI_卡牌")).filter((c) => c.fields["属性_单位"] === "豌豆射手");
}

// Pea shooters planted so far, by what the purse paid (they fight as they
// come, so some of the first may be gone already).
async function planted(g, cost) {
  const ui = await g.component("Manager_UI管理器");
  return Math.round((9999 - ui.fields["属性_阳光"]) / cost);
}

// Taps the cells of the given board columns (0 = the leftmost), column by
// column, until `count` more pea shooters stand on the board.
async function plantInColumns(g, columns, count, cost) {
  const cells = (await g.objects("Data_地图格子")).filter((c) => c.window);
  // A column's cells share their x within a pixel's rounding.
  const xs = [];
  for (const x of cells.map((c) => c.window[0]).sort((a, b) => a - b)) if (!xs.length || x - xs[xs.length - 1] > 8) xs.push(x);
  const column = (c) => xs.findIndex((x) => Math.abs(c.window[0] - x) <= 8);
  const targets = cells.filter((c) => columns.includes(column(c))).sort((a, b) => column(a) - column(b) || a.window[1] - b.window[1]);
  const start = await planted(g, cost);
  for (const cell of targets) {
    if ((await planted(g, cost)) - start >= count) break;
    await g.tapWindow(cell.window[0], cell.window[1]);
  }
  const now = await planted(g, cost);
  assert.ok(now - start >= count, `${now - start} of ${count} pea shooters planted in columns ${columns} (of ${xs.length})`);
}

test("twenty against twenty in the sandbox: the game's work per frame", { timeout: 300000 }, async (t) => {
  const g = await GameDriver.launch();
  try {
    await g.load();
    await g.waitForScene("主菜单");
    await g.tap("画布/菜单面板/沙盒模式");
    await g.waitForScene("沙盒");

    // The card choice: carry the pea shooter, start.
    await g.waitFor(
      () =>
        greenhold.objects("Data_UI_卡牌").some((c) => {
          const w = greenhold.widgets().find((x) => x.path === c.object);
          return c.fields["属性_单位"] === "豌豆射手" && c.fields["属性_选择卡牌框"] && w && w.active && w.window && w.window[2] > 0;
        }),
      null,
      "the sandbox's card choice to offer a pea shooter"
    );
    const offered = (await peaShooterCards(g)).find((c) => c.fields["属性_选择卡牌框"]);
    await g.tap(offered.object);
    await g.waitFor(() => greenhold.objects("Data_UI_卡牌").some((c) => c.fields["属性_携带卡牌框"] && c.fields["属性_单位"] === "豌豆射手"), null, "the pea shooter carried");
    await g.tap("画布/选卡界面/选卡面板/开始战斗");
    await g.waitFor(() => {
      const m = greenhold.component("Manager_游戏管理器");
      return m && m.fields["游戏属性_游戏速度"] === 1;
    }, null, "the sandbox running");

    // Held once it has cooled down, the card plants on every tapped cell.
    const card = (await peaShooterCards(g)).find((c) => c.fields["属性_战斗卡牌框"]);
    assert.ok(card, "the pea shooter in the bar");
    await g.waitForCardReady(card.object);
    await g.tap(card.object);
    // Tough enough that both lines stand through the measurement.
    await g.tap("画布/沙盒/生命值/输入");
    await g.page.keyboard.type(String(health));
    await g.page.keyboard.press("Enter");
    await g.frames(3);
    const cost = card.fields["属性_阳光花费"];
    await plantInColumns(g, [0, 1, 2, 3], perSide, cost);
    // The other side: the zombies' camp, facing left.
    await g.tap("画布/沙盒/阵营2");
    await g.tap("画布/沙盒/方向左");
    await plantInColumns(g, [4, 5, 6, 7], perSide, cost);
    const camps = async () => (await g.objects("Data_单位主属性")).reduce((n, u) => ((n[u.fields["判断_阵营"]] = (n[u.fields["判断_阵营"]] || 0) + 1), n), {});
    const atStart = await camps();
    assert.ok((atStart[2] || 0) > 0, "the zombies' camp has units on the board");

    // Let the peas fly, then four seconds of frames as the page measures them.
    await g.frames(60);
    await g.page.evaluate(() => greenhold.clearFrameTimes());
    // The page's frame interval over the same frames: with the GPU off each
    // WebGL frame is also read back, outside the game's own work.
    const intervalMs = await g.frameInterval(240);
    const s = await g.state();
    assert.equal(s.scene, "沙盒");
    assert.ok(s.frameMs.count >= 200, `${s.frameMs.count} frames measured`);
    const file = writeMetrics("sandbox-metrics", { unitsByCampAtStart: atStart, unitsByCampAtEnd: await camps(), frameMs: s.frameMs, intervalMs });
    t.diagnostic(`frameMs mean ${s.frameMs.mean.toFixed(2)}, max ${s.frameMs.max.toFixed(2)} over ${s.frameMs.count} frames, a frame every ${intervalMs.toFixed(1)} ms (${file})`);
  } catch (e) {
    await g.screenshot("sandbox-failed").catch(() => {});
    throw e;
  } finally {
    await g.close();
  }
});
