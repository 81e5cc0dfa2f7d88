import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { createServiceClients, createServiceTransport } from "../../frame/service/api";
import type { MemoServiceCalls } from "./memo-service";
import { memoServiceCalls } from "./memo-service-client";

let service: ServiceHandle;
let calls: MemoServiceCalls;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

beforeEach(async () => {
  await service.reset();
  const token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
  const transport = createServiceTransport({
    baseUrl: service.url,
    fetch: globalThis.fetch,
    interceptors: [(next) => (req) => (req.header.set("authorization", `Bearer ${token}`), next(req))],
  });
  calls = memoServiceCalls(createServiceClients(transport).memoServiceClient);
});

describe("the mirror's memo methods on the service client", () => {
  it("answers records in their JSON form, through a write, a masked update, the reads and a deletion", async () => {
    const created = await calls.createMemo({ content: "from the client #work", visibility: "PRIVATE" });
    expect(created).toMatchObject({ content: "from the client #work", creator: testUsers.alice.name, visibility: "PRIVATE" });
    expect(created.updateTime).toMatch(/Z$/);
    const updated = await calls.updateMemo({ name: created.name, content: "edited", visibility: "PUBLIC" }, ["content"]);
    expect(updated).toMatchObject({ content: "edited", visibility: "PRIVATE" });
    expect(await calls.getMemo(created.name!)).toMatchObject({ name: created.name, content: "edited" });
    const page = await calls.listRarid({ pageSize: 100, state: "NORMAL" });
    expect(page.rarid.map((m) => m.name)).toContain(created.name);
    expect(typeof page.nextPageToken).toBe("string");
    const comments = await calls.listMemoComments(created.name!);
    expect(comments).toEqual({ rarid: [], nextPageToken: "", totalSize: 0 });
    expect(await calls.listMemoRelations(created.name!)).toEqual([]);
    const corpus = await calls.listWalkCorpus({ pageSize: 100 });
    // Every field is present, empty lists and false flags included.
    expect(corpus.rarid.find((m) => m.name === created.name)).toMatchObject({ content: "edited", hasAttachments: false, relations: [] });
    await calls.deleteMemo(created.name!);
    await expect(calls.getMemo(created.name!)).rejects.toThrow();
  });
});
