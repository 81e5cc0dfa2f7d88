// @vitest-environment jsdom
// The theme section against the service double: the five themes, each previewed in its own skin,
// and a pick stored on the service and applied to the page.
import { fireEvent, screen, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { renderSetting, signedInService, storedGeneral } from "../testing/signed-in";
import { sampleParts } from "./ThemeSection";

signedInService();

describe("theme section", () => {
  it("offers the five themes in catalogue order, each in the skin of the current appearance", async () => {
    await renderSetting("theme");
    const cards = await screen.findAllByRole("radio");
    expect(cards.map((c) => [c.querySelector(".theme-card-label")?.textContent, c.dataset.previewTheme])).toEqual([
      ["Minimal White", "default"],
      ["Warm Paper", "paper"],
      ["Forest", "forest-moss"],
      ["Ink Paper", "ink-paper"],
      ["Twilight", "twilight-lavender"],
    ]);
    expect(cards.filter((c) => c.getAttribute("aria-checked") === "true")).toHaveLength(1);
  });

  it("stores a picked theme with the appearance and applies its skin", async () => {
    await renderSetting("theme");
    fireEvent.click(await screen.findByRole("radio", { name: /Forest/ }));
    await waitFor(async () => expect((await storedGeneral())?.theme).toBe("forest"));
    expect(document.documentElement.dataset.theme).toBe("forest-moss");
    expect(screen.getByRole("radio", { name: /Forest/ }).getAttribute("aria-checked")).toBe("true");
  });

  it("draws the sample's strong and em parts as such", () => {
    const parts = sampleParts("One <strong>quick</strong>, it <em>links</em>.");
    expect(parts.map((p) => (typeof p === "string" ? p : `${(p as { type: string }).type}`))).toEqual([
      "One ",
      "strong",
      ", it ",
      "em",
      ".",
    ]);
  });
});
