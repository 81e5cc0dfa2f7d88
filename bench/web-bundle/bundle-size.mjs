#!/usr/bin/env node
// The web bundle's weight: every file of web/dist compressed, and what the page loads before its
// first paint (index.html, the scripts and styles it names, and the modules those import
// statically). Prints the figures and the largest eagerly loaded files.
// Usage: node bench/web-bundle/bundle-size.mjs [dist folder]
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, posix, relative, resolve } from "node:path";
import { brotliCompressSync, gzipSync } from "node:zlib";

const dist = resolve(process.argv[2] ?? new URL("../../web/dist", import.meta.url).pathname);

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function sizes(bytes) {
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length, brotli: brotliCompressSync(bytes).length };
}

/** Paths named by index.html's script, module-preload and stylesheet elements. */
export function htmlReferences(html) {
  const refs = [];
  for (const tag of html.match(/<(?:script|link)\b[^>]*>/g) ?? []) {
    const src = /\b(?:src|href)="([^"]+)"/.exec(tag)?.[1];
    if (!src || /^[a-z]+:/i.test(src)) continue;
    const isScript = tag.startsWith("<script");
    const rel = /\brel="([^"]+)"/.exec(tag)?.[1] ?? "";
    if (isScript || rel === "modulepreload" || rel === "stylesheet") refs.push(src.replace(/^\//, ""));
  }
  return refs;
}

/** Relative modules a chunk imports or re-exports statically; `import("...")` calls are left out. */
export function staticImports(code) {
  const found = [];
  const pattern = /(?:\bimport|\bexport)\s*(?:[\w*{}\s,$]*?\bfrom\s*)?["'](\.{1,2}\/[^"']+)["']/g;
  for (const m of code.matchAll(pattern)) found.push(m[1]);
  return found;
}

export function eagerFiles(root) {
  const seen = new Set();
  const visit = (file) => {
    if (seen.has(file)) return;
    seen.add(file);
    if (!file.endsWith(".js")) return;
    const code = readFileSync(join(root, file), "utf8");
    for (const specifier of staticImports(code)) visit(posix.normalize(posix.join(posix.dirname(file), specifier)));
  };
  visit("index.html");
  for (const ref of htmlReferences(readFileSync(join(root, "index.html"), "utf8"))) visit(ref);
  return [...seen];
}

const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
const line = (label, s) => console.log(`${label.padEnd(44)} raw ${kb(s.raw).padStart(11)}  gzip ${kb(s.gzip).padStart(10)}  brotli ${kb(s.brotli).padStart(10)}`);
const sum = (list) => list.reduce((a, s) => ({ raw: a.raw + s.raw, gzip: a.gzip + s.gzip, brotli: a.brotli + s.brotli }), { raw: 0, gzip: 0, brotli: 0 });

if (import.meta.url === `file://${process.argv[1]}`) {
  const all = files(dist).map((path) => ({ file: relative(dist, path), ...sizes(readFileSync(path)) }));
  const byFile = new Map(all.map((s) => [s.file, s]));
  const eager = eagerFiles(dist).map((f) => byFile.get(f) ?? { file: f, raw: 0, gzip: 0, brotli: 0 });
  const total = sum(all);
  const first = sum(eager);
  const js = all.filter((s) => s.file.endsWith(".js"));
  console.log(`web bundle: ${dist} (${all.length} files, ${js.length} scripts)`);
  line("total, every file", total);
  line("total, scripts", sum(js));
  line(`before first paint (${eager.length} files)`, first);
  console.log(`before first paint / total (brotli): ${(first.brotli / total.brotli).toFixed(3)}`);
  console.log("largest files loaded before first paint:");
  for (const s of eager.sort((a, b) => b.raw - a.raw).slice(0, 8)) line(`  ${s.file}`, s);
}
