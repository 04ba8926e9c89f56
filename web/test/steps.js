// The browser test's script: what a player does with one finger, from the
// main menu into a battle. Keep every step here, so the script follows the
// game as it grows. A step has
//   name       the screenshot's name
//   run(g)     taps and checks through the GameDriver (g)
//   ready(g)   (optional) true when the game already has what the step
//              needs; without it the step always runs. A step whose ready()
//              is false is reported as "not in the game yet" and skipped;
//              drop its ready() once the game has it for good, so that a
//              later loss fails the test.
"use strict";

const assert = require("node:assert/strict");

const menu = "画布/菜单面板";

const placesPeaShooter = (fields) => fields["属性_单位"] === "豌豆射手";

// A card widget (Data_UI_卡牌) that places a pea shooter, among those shown.
async function peaShooterCard(g, shownOnly = true) {
  const cards = await g.objects("Data_UI_卡牌");
  for (const card of cards) {
    if (!placesPeaShooter(card.fields)) continue;
    const w = await g.widget(card.object);
    if (w && (!shownOnly || (w.active && w.window && w.window[2] > 0))) return card.object;
  }
  return null;
}

// The pea shooter's card in the battle bar.
async function battleCard(g) {
  const cards = await g.objects("Data_UI_卡牌");
  return cards.find((c) => c.fields["属性_战斗卡牌框"] && placesPeaShooter(c.fields)) || null;
}

async function purse(g) {
  return (await g.component("Manager_UI管理器")).fields["属性_阳光"];
}

// The sky sun's template, null while the battle drops none.
async function skySun(g) {
  const ui = await g.component("Manager_UI管理器");
  return ui ? ui.fields["物体_阳光"] : null;
}

// The pea shooter can be paid for now, or once the sky drops enough sun.
async function canPayForPeaShooter(g) {
  const card = await battleCard(g);
  if (!card) return false;
  return (await purse(g)) >= card.fields["属性_阳光花费"] || (await skySun(g)) !== null;
}

// Taps falling sun until the purse holds at least `target`.
async function collectSun(g, target) {
  const deadline = Date.now() + 60000;
  let sun = await purse(g);
  while (sun < target) {
    assert.ok(Date.now() < deadline, `only ${sun} sun after a minute of collecting (wanted ${target})`);
    const view = await g.page.evaluate(() => greenhold.canvasRect());
    const pickups = (await g.objects("Data_阳光")).filter((p) => p.window && p.window[0] > 0 && p.window[1] > 0 && p.window[0] < view.w && p.window[1] < view.h);
    if (pickups.length > 0) await g.tapWindow(pickups[0].window[0], pickups[0].window[1]);
    else await g.frames(10);
    sun = await purse(g);
  }
}

async function gameSpeed(g) {
  const m = await g.component("Manager_游戏管理器");
  return m ? m.fields["游戏属性_游戏速度"] : null;
}

const steps = [
  {
    name: "main-menu",
    run: async (g) => {
      await g.waitForScene("主菜单");
      const start = await g.widget(`${menu}/开始游戏/字`);
      assert.equal(start && start.text, "开始游戏", "the menu starts in Chinese");
      const s = await g.state();
      // Nothing has touched the page yet: sound must wait for the first touch.
      assert.notEqual(s.audio, "running", "sound started before any touch");
    },
  },
  {
    name: "english",
    run: async (g) => {
      await g.tap(`${menu}/English`);
      await g.waitFor(() => greenhold.state().settings["设置_英语"] === 1, null, "设置_英语 = 1 after tapping English");
      await g.waitFor((p) => (greenhold.widgets().find((w) => w.path === p) || {}).text === "Start", `${menu}/开始游戏/字`, "the menu in English");
      // The first touch starts the sound.
      await g.waitFor(() => ["running", "none"].includes(greenhold.state().audio), null, "sound to start on the first touch");
    },
  },
  {
    name: "level-select",
    run: async (g) => {
      await g.tap(`${menu}/开始游戏`);
      await g.waitForScene("选关");
    },
  },
  {
    name: "level-1",
    run: async (g) => {
      await g.tap("画布/关卡板/关卡1");
      await g.waitForScene("战斗");
      const s = await g.state();
      assert.equal(s.settings["EnemyNum"], 1, "level 1 sets one wave");
      const ui = await g.component("Manager_UI管理器");
      assert.ok(ui, "the battle has its UI manager");
      assert.equal(typeof ui.fields["属性_阳光"], "number", "the purse holds sun");
      assert.equal(ui.fields["状态_失败"], false, "not lost before it starts");
    },
  },
  {
    name: "card-choice",
    run: async (g) => {
      const card = await peaShooterCard(g);
      assert.ok(card, "the card choice offers a pea shooter");
      await g.tap(card);
      await g.waitFor(
        () => greenhold.objects("Data_UI_卡牌").some((c) => c.fields["属性_携带卡牌框"] && c.fields["属性_单位"] === "豌豆射手"),
        null,
        "the pea shooter in a carried slot"
      );
    },
  },
  {
    name: "battle-started",
    run: async (g) => {
      await g.tap("画布/选卡界面/选卡面板/开始战斗");
      await g.waitFor(
        () => {
          const m = greenhold.component("Manager_游戏管理器");
          return m && m.fields["游戏属性_游戏速度"] === 1;
        },
        null,
        "game speed 1 once the battle starts"
      );
      const panel = await g.widget("画布/选卡界面");
      assert.ok(!panel || !panel.active, "the card choice closes when the battle starts");
      assert.equal(await gameSpeed(g), 1);
    },
  },
  {
    // Sky sun falls every few seconds; a finger on it collects it.
    name: "sun-collected",
    ready: async (g) => (await skySun(g)) !== null,
    run: async (g) => {
      const start = await purse(g);
      await collectSun(g, start + 1);
    },
  },
  {
    name: "pea-shooter-planted",
    ready: canPayForPeaShooter,
    run: async (g) => {
      const card = await battleCard(g);
      await collectSun(g, card.fields["属性_阳光花费"]);
      await g.waitForCardReady(card.object);
      const before = await purse(g);
      await g.tap(card.object);
      const cells = (await g.objects("Data_地图格子")).filter((c) => c.window);
      assert.ok(cells.length > 0, "the board's cells are on screen");
      const cell = cells[Math.floor(cells.length / 2)];
      await g.tapWindow(cell.window[0], cell.window[1]);
      await g.waitFor(() => greenhold.objects("AI_豌豆射手").length > 0, null, "a pea shooter on the board");
      const after = await purse(g);
      assert.equal(after, before - card.fields["属性_阳光花费"], "the card was paid for");
    },
  },
  {
    name: "battle-running",
    run: async (g) => {
      const start = (await g.state()).frame;
      await g.frames(60);
      const s = await g.state();
      assert.ok(s.frame >= start + 60);
      const ui = await g.component("Manager_UI管理器");
      assert.equal(ui.fields["状态_失败"], false, "not lost a second into the battle");
    },
  },
];

module.exports = { steps };
