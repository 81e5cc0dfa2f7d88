#!/usr/bin/env node
// Packs the built web interface (web/dist) into one blob of brotli streams and a JSON index that the
// executable links in with .incbin. The index also carries the policy's hashes: one for every script
// file, and for every HTML page the hashes of its inline scripts in page order.
//
//   node tools/pack-assets.mjs <dist folder> <out folder>
//
// Writes <out>/assets.bin and <out>/assets-index.json, each only when its content changed, so the
// native build re-assembles the embedding object only when the web build changed.
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";
import { inlineScripts } from "./inline-scripts.mjs";

const MIME = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".jpeg": "image/jpeg",
  ".gif": "image/gif",
  ".webp": "image/webp",
  ".ico": "image/x-icon",
  ".woff": "font/woff",
  ".woff2": "font/woff2",
  ".ttf": "font/ttf",
  ".otf": "font/otf",
  ".wasm": "application/wasm",
  ".map": "application/json",
  ".mp3": "audio/mpeg",
  ".wav": "audio/wav",
};

export function mimeOf(path) {
  const dot = path.lastIndexOf(".");
  return (dot >= 0 && MIME[path.slice(dot).toLowerCase()]) || "application/octet-stream";
}

export function sha256Source(bytes) {
  return `'sha256-${createHash("sha256").update(bytes).digest("base64")}'`;
}

function listFiles(dir) {
  const out = [];
  for (const name of readdirSync(dir).sort()) {
    const full = join(dir, name);
    if (statSync(full).isDirectory()) out.push(...listFiles(full));
    else out.push(full);
  }
  return out;
}

export function pack(distDir) {
  const chunks = [];
  const entries = [];
  const scriptHashes = [];
  const pageHashes = {};
  let offset = 0;
  for (const file of listFiles(distDir)) {
    const path = "/" + relative(distDir, file).split(sep).join("/");
    const bytes = readFileSync(file);
    const mime = mimeOf(path);
    const packed = brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 9, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    });
    entries.push({ path, offset, length: packed.length, size: bytes.length, mime });
    chunks.push(packed);
    offset += packed.length;
    if (mime.startsWith("text/javascript")) scriptHashes.push(sha256Source(bytes));
    if (mime.startsWith("text/html")) pageHashes[path] = inlineScripts(bytes.toString("utf8")).map(sha256Source);
  }
  return { blob: Buffer.concat(chunks), index: { entries, scriptHashes, pageHashes } };
}

function writeIfChanged(path, data) {
  if (existsSync(path) && readFileSync(path).equals(data)) return;
  writeFileSync(path, data);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [distDir, outDir] = process.argv.slice(2);
  if (!distDir || !outDir) {
    console.error("usage: pack-assets.mjs <dist folder> <out folder>");
    process.exit(2);
  }
  if (!existsSync(join(distDir, "index.html"))) {
    console.error(`pack assets: ${join(distDir, "index.html")} is missing: build the web interface first (npm run build in web/)`);
    process.exit(1);
  }
  const { blob, index } = pack(distDir);
  mkdirSync(outDir, { recursive: true });
  writeIfChanged(join(outDir, "assets.bin"), blob);
  writeIfChanged(join(outDir, "assets-index.json"), Buffer.from(JSON.stringify(index)));
  console.log(`packed ${index.entries.length} files, ${blob.length} bytes`);
}
