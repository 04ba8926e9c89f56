// The static server serves the build folder and nothing outside it.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { fileFor } = require("../server.js");

test("request paths stay inside the served folder", () => {
  const root = path.resolve("/srv/build-web");
  const cases = [
    ["/", path.join(root, "index.html")],
    ["/greenhold.wasm?v=1", path.join(root, "greenhold.wasm")],
    ["/../etc/passwd", path.join(root, "etc/passwd")],
    ["/%2e%2e/%2e%2e/etc/passwd", path.join(root, "etc/passwd")],
    ["/a/../../b", path.join(root, "b")],
    ["/bad%zz", null],
    ["/nul%00.html", null],
  ];
  for (const [url, want] of cases) assert.equal(fileFor(root, url), want, url);
});
