import { describe, expect, it } from "vitest";
import { fontStack, normalizeFontKey, previewStack, SYSTEM_STACK } from "./font-catalog";
import { memoFontPx, resolveLineHeight, resolveStackReferences, typographyProperties } from "./typography";

const env = { offset: 0, storedLineHeight: null, storedSpacing: null };

describe("memo font size", () => {
  it.each([
    ["15", 0, 1, 16],
    ["", 0, 1, 16],
    [undefined, 0, 1, 16],
    ["abc", 0, 1, 16],
    ["13", -10, 1, 10],
    ["22", 4, 1, 26],
    ["16", 0, 1.125, 18],
    ["17", 0, 1.333, 22.66],
  ])("size %j, offset %d, scale %d -> %d px", (size, offset, scale, px) => expect(memoFontPx(size, offset, scale)).toBe(px));
});

describe("properties", () => {
  it("an old stored line height of 1.8 without an account value gives relaxed", () => {
    const applied = typographyProperties(undefined, { ...env, storedLineHeight: "1.8" });
    expect(applied.lineHeight).toBe("relaxed");
    expect(applied.properties["--memo-line-height"]).toBe("2");
  });

  it("the account's value wins over the mirror, an unknown one reads as normal", () => {
    expect(resolveLineHeight("compact", "relaxed")).toBe("compact");
    expect(resolveLineHeight("1.5", "relaxed")).toBe("normal");
    expect(resolveLineHeight(undefined, "nonsense")).toBe("normal");
  });

  it("follow sets both soft-break gaps to 0 px and keeps its paragraph gaps", () => {
    const { properties } = typographyProperties({ paragraphSpacing: "follow" }, env);
    expect(properties).toMatchObject({
      "--memo-paragraph-gap-mobile": "10px",
      "--memo-paragraph-gap-desktop": "12px",
      "--memo-soft-break-gap-mobile": "0px",
      "--memo-soft-break-gap-desktop": "0px",
    });
  });

  it("defaults: standard width, no indent, normal spacing", () => {
    const { properties } = typographyProperties({ lineWidth: "700", firstLineIndent: false }, env);
    expect(properties).toMatchObject({
      "--memo-font-size": "16px",
      "--memo-line-height": "1.75",
      "--memo-measure": "768px",
      "--memo-first-line-indent": "0px",
      "--memo-soft-break-gap-desktop": "14px",
    });
    expect(typographyProperties({ firstLineIndent: true, lineWidth: "880" }, env).properties).toMatchObject({
      "--memo-first-line-indent": "2em",
      "--memo-measure": "880px",
    });
  });
});

describe("font keys and stacks", () => {
  it.each([
    ["", "system"],
    [undefined, "system"],
    ["georgia", "songti"],
    ["inter", "system"],
    ["kai", "kai"],
  ])("%j reads as %s", (key, read) => expect(normalizeFontKey(key)).toBe(read));

  const none = new Set<string>();
  const onMachine = (families: string[]) => (family: string) => families.includes(family);

  it.each([
    ["songti", none, [], '"Songti SC","Songti TC",serif'],
    ["kai", new Set(["kai"]), [], '"Quilvane Kai","Kaiti SC",serif'],
    ["kai", none, ["Kaiti SC"], '"Kaiti SC",serif'],
    ["kai", none, [], SYSTEM_STACK],
    ["imp_abc", new Set(["imp_abc"]), [], `"imp_abc",${SYSTEM_STACK}`],
    ["imp_abc", none, [], SYSTEM_STACK],
    ["no-such-font", none, [], SYSTEM_STACK],
  ] as const)("%s with %o installed and %o on the machine", (key, installed, machine, stack) =>
    expect(fontStack(key, installed, onMachine([...machine]))).toBe(stack),
  );

  it("a pack not installed previews in its glyph subset", () => {
    expect(previewStack("hei", none, onMachine([]))).toBe('"Quilvane Hei Spec","PingFang SC",sans-serif');
    expect(previewStack("hei", new Set(["hei"]), onMachine([]))).toBe('"Quilvane Hei","PingFang SC",sans-serif');
  });

  it("references to the overridden families are replaced by their original values", () => {
    expect(resolveStackReferences(`"imp_a",var(--font-sans)`, { "--font-sans": "Inter, sans-serif" })).toBe('"imp_a",Inter, sans-serif');
    expect(resolveStackReferences(`"imp_a",var(--font-sans)`, {})).toBe(
      '"imp_a",ui-sans-serif, system-ui, "PingFang SC", "Microsoft YaHei", sans-serif',
    );
  });
});
