// A small phone held sideways (640 x 360 CSS px): every control the player
// meets from the menu into a battle is at least 44 CSS px on its smaller
// side, the usual size for a thumb.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { GameDriver } = require("./driver.js");

const kThumb = 44;

// The shown controls smaller than a thumb, as "path w x h".
async function tooSmall(g) {
  const widgets = await g.page.evaluate(() => greenhold.widgets());
  const controls = widgets.filter((w) => w.active && w.control && w.window);
  assert.ok(controls.length > 0, "no controls shown");
  return controls.filter((w) => Math.min(w.window[2], w.window[3]) < kThumb).map((w) => `${w.path} ${w.window[2].toFixed(1)} x ${w.window[3].toFixed(1)}`);
}

test("every control is a thumb wide on a 640 x 360 screen", { timeout: 180000 }, async () => {
  const g = await GameDriver.launch({ viewport: { width: 640, height: 360 }, deviceScaleFactor: 2 });
  try {
    await g.load();
    await g.waitForScene("主菜单");
    const canvas = await g.page.evaluate(() => greenhold.canvasRect());
    assert.deepEqual([canvas.w, canvas.h], [640, 360], "the game fills the viewport");
    assert.deepEqual(await tooSmall(g), [], "main menu");
    await g.tap("画布/菜单面板/开始游戏");
    await g.waitForScene("选关");
    await g.frames(5);
    assert.deepEqual(await tooSmall(g), [], "level select");
    await g.tap("画布/关卡板/关卡1");
    await g.waitForScene("战斗");
    await g.frames(5);
    assert.deepEqual(await tooSmall(g), [], "card choice");
    await g.screenshot("phone-card-choice");
    const cards = await g.objects("Data_UI_卡牌");
    const pea = cards.find((c) => c.fields["属性_选择卡牌框"] && c.fields["属性_单位"] === "豌豆射手");
    assert.ok(pea, "the card choice offers a pea shooter");
    await g.tap(pea.object);
    await g.tap("画布/选卡界面/选卡面板/开始战斗");
    await g.frames(5);
    assert.deepEqual(await tooSmall(g), [], "battle");
    await g.screenshot("phone-battle");
  } finally {
    await g.close();
  }
});
