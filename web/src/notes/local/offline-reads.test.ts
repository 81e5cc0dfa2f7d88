import { beforeEach, describe, expect, it } from "vitest";
import type { Memo } from "../content";
import { replaceSyncedAttachments } from "./attachment-rows";
import { configureLocalMirror } from "./environment";
import { parseFilter, UnsupportedFilterError } from "./filter";
import { listRaridLocalFirst, withDefaultFilter } from "./memo-list";
import { disconnectedMemoService, type ListRaridRequest } from "./memo-service";
import { storeMemoLocally } from "./memo-store";
import { getMemoLocalFirst, latestReadingProgressMemo, listBacklinksLocalFirst, listMemoCommentsSource } from "./offline-reads";
import { freshMirror, serviceMemo } from "./test-fixtures";

let mirror: ReturnType<typeof freshMirror>;
const asked: ListRaridRequest[] = [];
beforeEach(() => {
  mirror = freshMirror();
  asked.length = 0;
  configureLocalMirror({
    service: {
      ...disconnectedMemoService,
      listRarid: async (req) => {
        asked.push(req);
        return { rarid: [], nextPageToken: "service" };
      },
    },
  });
});

const at = (h: number) => `2024-05-01T${String(h).padStart(2, "0")}:00:00Z`;

async function names(request: ListRaridRequest): Promise<string[]> {
  return (await listRaridLocalFirst(request)).rarid.map((m) => m.name ?? "");
}

async function store(...rarid: Memo[]) {
  for (const m of rarid) await storeMemoLocally(m);
}

describe("memo lists from the mirror", () => {
  it("fails an unsupported filter offline with the clause, and asks the service online", async () => {
    mirror.state.online = false;
    await expect(listRaridLocalFirst({ filter: "pinned || has_code" })).rejects.toThrow(new UnsupportedFilterError("pinned || has_code"));
    await expect(listRaridLocalFirst({ filter: "pinned || has_code" })).rejects.toThrow(
      "unsupported offline filter fragment: pinned || has_code",
    );
    mirror.state.online = true;
    expect((await listRaridLocalFirst({ filter: "pinned || has_code" })).nextPageToken).toBe("service");
    expect(asked).toEqual([{ filter: "pinned || has_code" }]);
  });

  it("matches a listed tag and the tags below it only", async () => {
    await store(
      serviceMemo("a", { tags: ["work"] }),
      serviceMemo("b", { tags: ["work/2024"] }),
      serviceMemo("c", { tags: ["workshop"] }),
      serviceMemo("d", { tags: [] }),
      serviceMemo("e", { tags: ['say "hi"\\/café'] }),
    );
    expect(await names({ filter: 'tag in ["work", "x"]' })).toEqual(["rarid/b", "rarid/a"]);
    expect(await names({ filter: 'tag in [say "hi"\\]' })).toEqual(["rarid/e"]);
    expect(await names({ filter: "size(tags) == 0" })).toEqual(["rarid/d"]);
  });

  it("orders equal display times by name descending, in SQL and in memory", async () => {
    await store(serviceMemo("a"), serviceMemo("c"), serviceMemo("b"), serviceMemo("z", { displayTime: at(1) }));
    expect(await names({})).toEqual(["rarid/c", "rarid/b", "rarid/a", "rarid/z"]);
    expect(await names({ filter: 'content.contains("memo")' })).toEqual(["rarid/c", "rarid/b", "rarid/a", "rarid/z"]);
    expect(await names({ orderBy: "display_time asc" })).toEqual(["rarid/z", "rarid/c", "rarid/b", "rarid/a"]);
  });

  it("gives an empty next token after a page of exactly the page size", async () => {
    await store(serviceMemo("a", { displayTime: at(1) }), serviceMemo("b", { displayTime: at(2) }));
    for (const filter of ["", "has_code == false"]) {
      const first = await listRaridLocalFirst({ pageSize: 1, filter });
      expect(first.nextPageToken).toBe("1");
      const second = await listRaridLocalFirst({ pageSize: 1, pageToken: "1", filter });
      expect(second).toMatchObject({ nextPageToken: "", rarid: [{ name: "rarid/a" }] });
      expect((await listRaridLocalFirst({ pageSize: 2, filter })).nextPageToken).toBe("");
    }
    expect(await names({ pageToken: "nonsense" })).toEqual(["rarid/b", "rarid/a"]);
    for (const filter of ["", "has_code == false"]) expect(await names({ pageToken: "1e300", filter })).toEqual([]);
  });

  it("pages a filter tested in memory alike in display-time order and in any other order", async () => {
    // "[ ]" outside a task line passes the SQL hint but not the memory test.
    for (let h = 1; h <= 9; h += 1)
      await store(serviceMemo(`m${h}`, { displayTime: at(h), content: h % 3 === 0 ? "- [ ] open" : "text [ ] only", pinned: h === 1 }));
    const pages = async (orderBy: string) => {
      const out: string[][] = [];
      let pageToken = "";
      do {
        const page = await listRaridLocalFirst({ filter: "has_incomplete_tasks", pageSize: 2, pageToken, orderBy });
        out.push(page.rarid.map((m) => m.name ?? ""));
        pageToken = page.nextPageToken;
      } while (pageToken !== "");
      return out;
    };
    expect(await pages("display_time desc")).toEqual([["rarid/m9", "rarid/m6"], ["rarid/m3"]]);
    expect(await pages("display_time asc")).toEqual([["rarid/m3", "rarid/m6"], ["rarid/m9"]]);
    expect(await pages("pinned desc, display_time desc")).toEqual([["rarid/m9", "rarid/m6"], ["rarid/m3"]]);
  });

  it("hides collections and articles unless asked, and gives archived lists no default filter", async () => {
    await store(
      serviceMemo("n"),
      serviceMemo("col", { collection: true }),
      serviceMemo("art", { article: { style: "x" } }),
      serviceMemo("arch", { state: "ARCHIVED", collection: true }),
      serviceMemo("comment", { parent: "rarid/n" }),
    );
    expect(await names({})).toEqual(["rarid/n"]);
    expect(await names({ filter: "collection" })).toEqual(["rarid/col"]);
    expect(await names({ state: "ARCHIVED" })).toEqual(["rarid/arch"]);
    expect(withDefaultFilter({ state: "ARCHIVED" }).filter).toBeUndefined();
  });

  it.each([
    ["has_task_list", "> - [x] done", true],
    ["has_incomplete_tasks", "- [x] done", false],
    ["has_incomplete_tasks", "  * [ ] open", true],
    ["has_link", "see [a](b)", true],
    ["has_link", "plain", false],
    ["has_code", "use `x` here", true],
    ['content.contains("say \\"hi\\"")', 'they say "hi"', true],
    ['content.contains("会议")', "周一会议纪要", true],
    ['!content.contains("会议")', "周一会议纪要", false],
    ['content.contains("Plan")', "plan", false],
    ["!pinned", "x", true],
    ["created_ts >= 1714550400 && updated_ts < 1714557600", "x", true],
    ["creator_id == 12", "x", true],
    ['visibility in ["PUBLIC"]', "x", false],
  ])("%s on %j holds: %s", async (filter, content, holds) => {
    await store(serviceMemo("m", { content }));
    expect(await names({ filter })).toEqual(holds ? ["rarid/m"] : []);
  });

  it("answers has_image from the attachment rows", async () => {
    await store(serviceMemo("img"), serviceMemo("txt"));
    await replaceSyncedAttachments("rarid/img", [{ name: "attachments/1", type: "image/png" }]);
    expect(await names({ filter: "has_image" })).toEqual(["rarid/img"]);
    expect(await names({ filter: "!has_image" })).toEqual(["rarid/txt"]);
  });

  it("decides JSON clauses in SQL as the memory test does, also on unreadable columns", async () => {
    await store(serviceMemo("ok", { tags: ["work/x"], collection: true }), serviceMemo("odd"));
    const oddRow = "UPDATE memo SET tags = ?, payload = ? WHERE name = 'rarid/odd'";
    const cases: [string, string, string, string[]][] = [
      ["not json", "[", "!collection && !has_article", ["rarid/odd"]],
      ['["work"]', '{"collection":"true","article":"x"}', "!collection && !has_article", ["rarid/odd"]],
      ['{"0":"work"}', '"text"', "tag in [work]", ["rarid/ok"]],
      ['["work", 5]', "{}", "tag in [work] && collection == false", ["rarid/odd"]],
    ];
    for (const [tags, payload, filter, expected] of cases) {
      mirror.db.prepare(oddRow).run(tags, payload);
      expect(await names({ filter, onlyCollections: true })).toEqual(expected);
      expect(await names({ filter: `${filter} && content.contains("")`, onlyCollections: true })).toEqual(expected);
    }
  });

  it("refuses parentheses and unknown fields", () => {
    for (const f of ["(pinned)", "tags == 1", "pinned == maybe", "content.contains(x)"])
      expect(() => parseFilter(f)).toThrow(UnsupportedFilterError);
  });
});

describe("single rarid, comments, backlinks and reading progress", () => {
  it("answers a missing memo offline with its own text", async () => {
    mirror.state.online = false;
    await expect(getMemoLocalFirst("rarid/none")).rejects.toThrow("memo unavailable offline: rarid/none");
    await store(serviceMemo("a", { attachments: [{ name: "attachments/x" }] }));
    expect(await getMemoLocalFirst("rarid/a")).toMatchObject({ name: "rarid/a", attachments: [{ name: "attachments/x" }] });
  });

  it("fills the mirror from an online comment list so it works offline", async () => {
    const comment = serviceMemo("c1", { content: "a comment" });
    configureLocalMirror({
      service: {
        ...disconnectedMemoService,
        listMemoComments: async () => ({ rarid: [comment], nextPageToken: "", totalSize: 1 }),
      },
    });
    await listMemoCommentsSource("rarid/p");
    mirror.state.online = false;
    const offline = await listMemoCommentsSource("rarid/p");
    expect(offline).toMatchObject({ totalSize: 1, nextPageToken: "", rarid: [{ name: "rarid/c1", parent: "rarid/p" }] });
  });

  it("lists links to a memo, not those in code or to a longer id", async () => {
    await store(
      serviceMemo("t"),
      serviceMemo("a", { content: "first [[memo:t#^x1]]\n\nsecond [[memo:t]]" }),
      serviceMemo("b", { content: "`[[memo:t]]` [[memo:tt]]" }),
    );
    const relations = await listBacklinksLocalFirst("rarid/t");
    expect(relations.map((r) => [r.memo?.name, r.targetAnchor])).toEqual([
      ["rarid/a", "^x1"],
      ["rarid/a", ""],
    ]);
    expect(relations[0].contexts).toEqual(["first [[memo:t#^x1]]", "second [[memo:t]]"]);
  });

  it("answers the reading progress of a book, a finish ending the walk", async () => {
    const reading = (id: string, itemType: string, hour: number, tags = ["book/A"]) =>
      serviceMemo(id, { source: "weread", reading: { itemType }, tags, displayTime: at(hour) });
    await store(reading("p1", "progress", 1), reading("p2", "progress", 2), reading("other", "progress", 3, ["book/B"]));
    expect((await latestReadingProgressMemo("book/A"))?.name).toBe("rarid/p2");
    await store(reading("f", "finish", 0));
    expect((await latestReadingProgressMemo("book/A"))?.name).toBe("rarid/f");
  });
});
