// A static file server for the browser build, on loopback only.
//   node web/server.js DIR [PORT]     (PORT 0 or absent: any free port)
// Serves GET and HEAD for files inside DIR; nothing outside it, no listings.
"use strict";

const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json; charset=utf-8",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// Resolves a request path to a file inside root, or null.
function fileFor(root, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath.split("?")[0].split("#")[0]);
  } catch (e) {
    return null;
  }
  if (rel.includes("\0")) return null;
  if (rel.endsWith("/")) rel += "index.html";
  const full = path.resolve(root, "." + path.posix.normalize("/" + rel));
  if (full !== root && !full.startsWith(root + path.sep)) return null;
  return full;
}

function startServer(dir, port = 0) {
  const root = fs.realpathSync(path.resolve(dir));
  const server = http.createServer((req, res) => {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    const file = fileFor(root, req.url || "/");
    let stat = null;
    try {
      stat = file && fs.realpathSync(file).startsWith(root + path.sep) ? fs.statSync(file) : null;
    } catch (e) {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found\n");
      return;
    }
    res.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Content-Length": stat.size,
      "Cache-Control": "no-cache",
    });
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { startServer, fileFor };

if (require.main === module) {
  const dir = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node web/server.js DIR [PORT]");
    process.exit(2);
  }
  startServer(dir, port).then(
    (server) => {
      console.log(`Greenhold in the browser: http://127.0.0.1:${server.address().port}/`);
      console.log("(Ctrl+C stops the server)");
    },
    (err) => {
      console.error(`cannot serve on 127.0.0.1:${port}: ${err.message}`);
      process.exit(1);
    }
  );
}
