import { describe, expect, it } from "vitest";
import { htmlReferences, staticImports } from "./bundle-size.mjs";

describe("what loads before the first paint", () => {
  it("takes the page's scripts, module preloads and stylesheets, not its icons or manifest", () => {
    const html = `<link rel="icon" href="/favicon.png" /><link rel="manifest" href="/site.webmanifest" />
      <script src="/config.js"></script><script>inline()</script>
      <script type="module" crossorigin src="/assets/index-a.js"></script>
      <link rel="modulepreload" crossorigin href="/assets/vendor-b.js"><link rel="stylesheet" href="/assets/index-c.css">`;
    expect(htmlReferences(html)).toEqual(["config.js", "assets/index-a.js", "assets/vendor-b.js", "assets/index-c.css"]);
  });

  it("follows static imports and re-exports, never import() calls", () => {
    const code = `import{a as e}from"./rolldown-runtime.js";import"./side.js";export*from"./all.js";` +
      `export{x}from"../up.js";const p=()=>import("./lazy-page.js");const q=import ("./lazy-two.js");`;
    expect(staticImports(code)).toEqual(["./rolldown-runtime.js", "./side.js", "./all.js", "../up.js"]);
  });
});
