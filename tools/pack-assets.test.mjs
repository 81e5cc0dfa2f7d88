import { mkdtempSync, mkdirSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { brotliDecompressSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { inlineScripts } from "./inline-scripts.mjs";
import { pack, sha256Source } from "./pack-assets.mjs";

describe("inlineScripts", () => {
  it("takes the bodies of scripts without src, in page order and byte for byte", () => {
    const html =
      '<head><script>window.a = 1;</script><script type="module" src="/x.js"></script>' +
      '<SCRIPT data-x="src">\n  theme();\n</SCRIPT><script src=/y.js></script><script></script></head>';
    expect(inlineScripts(html)).toEqual(["window.a = 1;", "\n  theme();\n", ""]);
  });
});

describe("pack", () => {
  it("stores every file as one brotli stream and hashes scripts and inline scripts", () => {
    const dist = mkdtempSync(join(tmpdir(), "dist-"));
    mkdirSync(join(dist, "assets"));
    writeFileSync(join(dist, "index.html"), "<script>boot()</script><script src=/assets/a.js></script>");
    writeFileSync(join(dist, "assets", "a.js"), "console.log(1)");
    writeFileSync(join(dist, "assets", "s.css"), "body{}");
    const { blob, index } = pack(dist);
    expect(index.entries.map((e) => [e.path, e.mime])).toEqual([
      ["/assets/a.js", "text/javascript; charset=utf-8"],
      ["/assets/s.css", "text/css; charset=utf-8"],
      ["/index.html", "text/html; charset=utf-8"],
    ]);
    const js = index.entries[0];
    expect(brotliDecompressSync(blob.subarray(js.offset, js.offset + js.length)).toString()).toBe("console.log(1)");
    expect(index.scriptHashes).toEqual([sha256Source(Buffer.from("console.log(1)"))]);
    expect(index.pageHashes["/index.html"]).toEqual([sha256Source(Buffer.from("boot()"))]);
  });
});
