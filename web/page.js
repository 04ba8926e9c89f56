// The page around the WebAssembly build: loading progress, persistent storage
// for the settings, sound on the first touch, and `window.greenhold`, the
// read-only hook that the page's test uses (docs/web.md).
"use strict";

(function () {
  const loadStart = performance.now();
  const params = new URLSearchParams(window.location.search);
  // Where the settings file lives; the page backs it with IndexedDB.
  const persistDir = "/persist";
  const settingsFile = persistDir + "/settings.json";
  const maxLogLines = 400;

  const el = (id) => document.getElementById(id);
  const statusText = el("status");
  const progress = el("progress");

  const hook = {
    timings: { loadStart: loadStart, runtimeReady: null, firstFrame: null },
    log: [],
    exitCode: null,
    storage: "pending",
    sim: null,
    ready: null,
  };
  let resolveReady;
  hook.ready = new Promise((resolve) => (resolveReady = resolve));

  function remember(line) {
    hook.log.push(line);
    if (hook.log.length > maxLogLines) hook.log.shift();
  }

  function showStopped(text) {
    el("loading").classList.add("done");
    el("stopped-text").textContent = text;
    el("stopped").hidden = false;
  }
  el("reload").addEventListener("click", () => window.location.reload());

  // The game is built with WebAssembly SIMD. A module of one function that
  // returns a 128-bit value (i32.const 0; i8x16.splat) validates only where
  // the browser has it; elsewhere the player is told, not shown a crash.
  const simdModule = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);
  const hasSimd = typeof WebAssembly === "object" && WebAssembly.validate(simdModule);
  const tooOld = "这个浏览器版本太旧，无法运行游戏 · This browser is too old to run the game";
  if (!hasSimd) {
    hook.exitCode = -1;
    showStopped(tooOld);
    resolveReady(hook);
  }

  // Only digits reach the program: the seed is a number, nothing else.
  function programArguments() {
    const args = ["--settings", settingsFile];
    const seed = params.get("seed");
    if (seed !== null && /^[0-9]{1,9}$/.test(seed)) args.push("--seed", seed);
    return args;
  }

  // --- persistent storage ------------------------------------------------------
  // FS.syncfs copies the in-memory tree to IndexedDB in one transaction.
  // Flushes that arrive while one runs are folded into a single next run.
  let syncing = false;
  let syncAgain = false;
  function persist() {
    if (hook.storage !== "indexeddb") return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (err) => {
      syncing = false;
      if (err) remember("storage: could not save settings: " + err);
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }
  hook.whenPersisted = function () {
    return new Promise((resolve) => {
      const check = () => (syncing || syncAgain ? setTimeout(check, 20) : resolve());
      check();
    });
  };

  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir(persistDir);
    try {
      FS.mount(Module.IDBFS, {}, persistDir);
    } catch (e) {
      hook.storage = "memory";
      remember("storage: IndexedDB is not available; settings last until the page closes");
      return;
    }
    Module.addRunDependency("greenhold-storage");
    FS.syncfs(true, (err) => {
      if (err) {
        hook.storage = "memory";
        remember("storage: could not read saved settings (" + err + "); starting from defaults");
      } else {
        hook.storage = "indexeddb";
      }
      Module.removeRunDependency("greenhold-storage");
    });
  }

  // --- sound on the first touch -------------------------------------------
  // Browsers keep audio suspended until the player touches the page.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext : null;
  }
  function resumeAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state === "suspended") ctx.resume();
  }
  ["touchstart", "touchend", "pointerdown", "keydown", "mousedown"].forEach((type) =>
    window.addEventListener(type, resumeAudio, { capture: true, passive: true })
  );

  // --- the read-only game hook ---------------------------------------------
  function callJson(name, argTypes, args) {
    if (hook.exitCode !== null || !Module.calledRun || !Module["_" + name]) return null;
    const text = Module.ccall(name, "string", argTypes || [], args || []);
    return text ? JSON.parse(text) : null;
  }
  hook.state = () => {
    const s = callJson("greenhold_page_state");
    if (!s) return null;
    const ctx = audioContext();
    s.audio = ctx ? ctx.state : "none";
    s.storage = hook.storage;
    return s;
  };
  hook.component = (className) => callJson("greenhold_page_component", ["string"], [String(className)]);
  hook.objects = (className) => callJson("greenhold_page_objects", ["string"], [String(className)]) || [];
  hook.widgets = () => callJson("greenhold_page_widgets") || [];
  hook.clearFrameTimes = () => {
    if (Module._greenhold_page_clear_frame_times) Module._greenhold_page_clear_frame_times();
  };
  // The canvas's place on the page: widget rects are relative to it.
  hook.canvasRect = () => {
    const r = el("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  };
  window.greenhold = hook;

  // --- the emscripten module --------------------------------------------------
  const simMode = params.has("sim");
  let simOutput = [];

  window.Module = {
    canvas: el("canvas"),
    noInitialRun: true,
    print: (text) => {
      if (simMode) simOutput.push(text);
      else remember(text);
    },
    printErr: (text) => {
      remember(text);
      console.warn(text);
    },
    setStatus: (text) => {
      // The file packager reports "Downloading data... (done/total)".
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) progress.style.width = Math.round((100 * Number(m[1])) / Number(m[2])) + "%";
      if (text) statusText.textContent = "正在加载… Loading… " + (m ? progress.style.width : "");
    },
    preRun: [
      () => {
        if (!simMode) mountStorage();
      },
    ],
    onRuntimeInitialized: () => {
      hook.timings.runtimeReady = performance.now();
      progress.style.width = "100%";
      if (simMode) {
        runSimulator();
        return;
      }
      statusText.textContent = "正在开始… Starting…";
      // Yield once so the page paints its last status before the first frame.
      setTimeout(() => {
        const code = Module.callMain(programArguments());
        // A program that stops before its loop (bad data) returns here.
        if (hook.timings.firstFrame === null && code !== undefined && code !== 0) {
          hook.exitCode = code;
          showStopped("游戏无法启动 · The game could not start (" + code + ")");
          resolveReady(hook);
        }
      }, 0);
    },
    onGreenholdFirstFrame: () => {
      hook.timings.firstFrame = performance.now();
      el("loading").classList.add("done");
      el("canvas").focus();
      resolveReady(hook);
    },
    onGreenholdExit: (code) => {
      hook.exitCode = code;
      showStopped("游戏已结束 · The game has ended");
    },
    greenholdPersist: persist,
    onAbort: (what) => {
      hook.exitCode = -1;
      remember("aborted: " + what);
      showStopped(hasSimd ? "出错了 · Something went wrong" : tooOld);
      resolveReady(hook);
    },
  };

  // `?sim`: runs `greenhold sim` on the scenario the page was given in
  // window.greenholdSimScenario (an object) and keeps the report. Used by the
  // test that compares the browser's battle with the desktop's.
  function runSimulator() {
    const scenario = window.greenholdSimScenario;
    hook.sim = { exitCode: null, report: null, output: "" };
    if (!scenario || typeof scenario !== "object") {
      hook.sim.exitCode = 2;
      hook.sim.output = "no scenario given to the page";
      resolveReady(hook);
      return;
    }
    const path = "/tmp/scenario.json";
    Module.FS.writeFile(path, JSON.stringify(scenario));
    simOutput = [];
    const begin = performance.now();
    const code = Module.callMain(["sim", path]);
    hook.sim.milliseconds = performance.now() - begin;
    hook.sim.exitCode = code;
    hook.sim.output = simOutput.join("\n");
    try {
      hook.sim.report = code === 0 ? JSON.parse(hook.sim.output) : null;
    } catch (e) {
      hook.sim.report = null;
    }
    el("loading").classList.add("done");
    resolveReady(hook);
  }

  window.addEventListener("error", (e) => remember("page error: " + e.message));
  el("canvas").addEventListener(
    "webglcontextlost",
    (e) => {
      e.preventDefault();
      showStopped("图形已丢失，请重新加载 · Graphics were lost; please reload");
    },
    false
  );
})();
