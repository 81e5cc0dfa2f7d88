// @vitest-environment jsdom
// The paper reads each sentence (timeline mode) and each paragraph text (aligned mode) as inline
// Markdown drawn as memo cards draw it: emphasis, code and safe links inline, raw HTML and block syntax
// as written, the sentence still being heard as plain text.
import { cleanup, render } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { groupVoiceParagraphs } from "./timeline";
import { VoicePaper } from "./VoicePaper";

beforeAll(() => setInterfaceLanguage("en"));
afterEach(cleanup);

const CASES: [string, string, string][] = [
  ["bold and italic", "We **must** book it _today_.", "We <strong>must</strong> book it <em>today</em>."],
  ["code", "Run `npm test` first.", "Run <code>npm test</code> first."],
  [
    "a web link",
    "See [the plan](https://example.com/plan).",
    'See <a href="https://example.com/plan" target="_blank" rel="noopener noreferrer">the plan</a>.',
  ],
  ["a script link", "Click [here](javascript:alert(1)).", "Click <a>here</a>."],
  [
    "raw HTML",
    'A <b onclick="x()">tag</b> and <img src=x onerror=alert(1)>.',
    'A &lt;b onclick="x()"&gt;tag&lt;/b&gt; and &lt;img src=x onerror=alert(1)&gt;.',
  ],
  ["block syntax", "1. first, # not a heading", "1. first, # not a heading"],
];

const sentenceHtml = (container: HTMLElement) => [...container.querySelectorAll(".voice-sentence")].map((s) => s.innerHTML.trim());
const paragraphHtml = (container: HTMLElement) =>
  [...container.querySelectorAll(".voice-paragraph p")].map((p) => p.innerHTML.replace(/<button.*$/, "").trim());

describe.each(["timeline", "aligned"] as const)("%s mode", (mode) => {
  it.each(CASES)("%s", (_, text, html) => {
    const sentences = [{ text, start: 0, end: 2 }];
    const { container } = render(
      mode === "timeline" ? (
        <VoicePaper sentences={sentences} marks={[]} />
      ) : (
        <VoicePaper
          sentences={sentences}
          marks={[]}
          voiceParagraphs={groupVoiceParagraphs(sentences, [])}
          alignment={{ texts: [text], voiceByParagraph: [0] }}
        />
      ),
    );
    expect(mode === "timeline" ? sentenceHtml(container) : paragraphHtml(container)).toEqual([html]);
    expect(container.querySelector("script, img, b")).toBeNull();
  });
});

it("keeps the sentence still being heard as plain text after the inline ones", () => {
  const { container } = render(
    <VoicePaper sentences={[{ text: "Heard **this**.", start: 0, end: 2 }]} unfinished={{ text: "and **that", start: 2.5 }} marks={[]} />,
  );
  expect(sentenceHtml(container)).toEqual(["Heard <strong>this</strong>.", "and **that"]);
});
