// @vitest-environment jsdom
// The summary card's regenerate button: its icon turns while the summary is made again, and only then.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, expect, it } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { SummaryCard } from "./SummaryView";

const styles = readFileSync(join(process.cwd(), "src", "voice", "ai", "voice-ai.css"), "utf8");

beforeAll(() => {
  setInterfaceLanguage("en");
  document.head.append(Object.assign(document.createElement("style"), { textContent: styles }));
});
afterEach(cleanup);

const keyframes = () =>
  [...document.styleSheets]
    .flatMap((sheet) => [...sheet.cssRules])
    .flatMap((rule) => ("name" in rule && rule.type === 7 ? [String(rule.name)] : []));

it.each([
  [true, /^voice-summary-spin .*infinite/],
  [false, /^$/],
])("regenerating %s: the icon's animation matches %s", (regenerating, animation) => {
  render(<SummaryCard summary={{ gist: "g", points: ["a", "b"] }} onRegenerate={() => undefined} regenerating={regenerating} />);
  const icon = screen.getByRole("button", { name: "Regenerate summary" }).querySelector(".voice-summary-regenerate-icon")!;
  expect(getComputedStyle(icon).animation).toMatch(animation);
  expect(keyframes()).toContain("voice-summary-spin");
});
