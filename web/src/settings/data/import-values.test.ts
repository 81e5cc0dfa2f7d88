// The import's pure rules: which file names a source takes, the size text, the progress figures.
import { describe, expect, it } from "vitest";
import { fileRefusal } from "./import-sources";
import { pendingCards, progressPercent, spaceLeft } from "./import-steps";
import { sizeText } from "./size-text";
import type { ImportJob } from "./import-api";

describe("file names", () => {
  it.each([
    ["evernote", "NOTES.ENEX", undefined],
    ["evernote", "all.zip", undefined],
    ["evernote", "notes.md", "setting.note-import.pick-enex"],
    ["obsidian", "vault.md", "setting.note-import.pick-zip"],
    ["obsidian", "Vault.ZIP", undefined],
    ["markdown", "a.markdown", undefined],
    ["markdown", "a.txt", "setting.note-import.pick-markdown"],
  ] as const)("%s takes %s: %s", (source, name, refusal) => {
    expect(fileRefusal(source, name)).toBe(refusal);
  });
});

describe("size text", () => {
  it.each([
    [0, "0 MB"],
    [-5, "0 MB"],
    [100, "1 KB"],
    [1_048_064, "1 MB"],
    [1_047_000, "1022 KB"],
    [5_242_880, "5 MB"],
    [10_485_760, "10 MB"],
    [2_147_483_648, "2.0 GB"],
  ])("%d bytes read %s", (bytes, text) => expect(sizeText(bytes)).toBe(text));
});

describe("progress", () => {
  const job = (fields: Partial<ImportJob>): ImportJob => ({ id: "j", source: "flomo", status: "RUNNING", ...fields });
  it("a job with no cards is at 0 %", () => expect(progressPercent(job({ totalCards: 0, processedCards: 3 }))).toBe(0));
  it("counts skipped cards as handled and stops at 100", () => {
    expect(progressPercent(job({ totalCards: 3, processedCards: 1, skippedCards: 1 }))).toBe(67);
    expect(progressPercent(job({ totalCards: 2, processedCards: 3 }))).toBe(100);
  });
  it("pending and space left never go below 0", () => {
    expect(pendingCards(job({ totalCards: 2, processedCards: 3 }))).toBe(0);
    expect(spaceLeft(900, 500)).toBe(0);
    expect(spaceLeft(300, 500)).toBe(200);
  });
});
