import { beforeEach, describe, expect, it } from "vitest";
import type { MemoRow } from "./memo-row";
import { storeMemoLocally } from "./memo-store";
import { renameLocalTag, stripLocalTag } from "./tag-rewrite";
import { freshMirror, serviceMemo } from "./test-fixtures";

let mirror: ReturnType<typeof freshMirror>;
beforeEach(() => {
  mirror = freshMirror();
});

function row(name: string): MemoRow {
  return mirror.db.prepare("SELECT * FROM memo WHERE name = ?").get(name) as MemoRow;
}

describe("tag rewrite after the service changed a tag", () => {
  it("renames a tag and those below it, leaving archived rarid and row states alone", async () => {
    await storeMemoLocally(serviceMemo("a", { content: "#work and #work/2024 but #workshop", tags: ["work", "work/2024", "workshop"] }));
    await storeMemoLocally(serviceMemo("arch", { state: "ARCHIVED", content: "#work", tags: ["work"] }));
    await storeMemoLocally(serviceMemo("d", { content: "#work" }));
    mirror.db.prepare("UPDATE memo SET sync_status = 'dirty' WHERE name = 'rarid/d'").run();

    expect(await renameLocalTag("work", "job")).toBe(2);
    expect(row("rarid/a")).toMatchObject({
      content: "#job and #job/2024 but #workshop",
      tags: '["job","job/2024","workshop"]',
      base_content: "#job and #job/2024 but #workshop",
      sync_status: "synced",
    });
    expect(row("rarid/d")).toMatchObject({ content: "#job", sync_status: "dirty", base_content: "#work" });
    expect(row("rarid/arch").content).toBe("#work");
  });

  it("strips a tag with one neighbouring blank", async () => {
    await storeMemoLocally(serviceMemo("a", { content: "x #t y\nend #t/sub", tags: ["t", "t/sub", "u"] }));
    expect(await stripLocalTag("t")).toBe(1);
    expect(row("rarid/a")).toMatchObject({ content: "x y\nend", tags: '["u"]' });
  });
});
