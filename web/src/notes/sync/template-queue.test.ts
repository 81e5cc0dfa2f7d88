import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { createServiceClients, createServiceTransport, type ServiceClients } from "../../frame/service/api";
import { createTemplateQueue, type TemplateQueue, type TemplateQueueDeps } from "./template-queue";
import { applyTemplateOperation, emptyTemplateSet, readTemplateQueue, readTemplateSet } from "./template-set";

const alice = testUsers.alice.name;

describe("stored template values", () => {
  it("reads only well-formed parts of a set", () => {
    const stored = JSON.stringify({
      templates: [
        { name: "a", title: "A", content: "x", order: "3", aiSpec: 5 },
        { name: "b", title: 1, content: "" },
      ],
      hiddenBuiltinIds: ["h", 2],
      defaultTemplates: [
        { scenario: "daily", templateId: "" },
        { scenario: "weekly", templateId: "builtin:w" },
      ],
      revision: "12a",
      conflict: "true",
    });
    expect(readTemplateSet(stored)).toEqual({
      templates: [{ name: "a", title: "A", content: "x", order: 0, aiSpec: "" }],
      hiddenBuiltinIds: ["h"],
      defaultTemplates: [{ scenario: "weekly", templateId: "builtin:w" }],
      revision: "0",
      conflict: false,
    });
  });

  it.each(["", "{", "[]", "null"])("no set from %j", (stored) => {
    expect(readTemplateSet(stored)).toBeUndefined();
  });

  it("keeps only queue entries with an id, a known kind and an expected revision", () => {
    const ok = { id: "1", kind: "delete", expectedRevision: "4", name: "n" };
    const stored = JSON.stringify([
      ok,
      { id: "2", kind: "rename", expectedRevision: "4" },
      { kind: "delete", expectedRevision: "4" },
      { id: "3", kind: "create", expectedRevision: 4 },
    ]);
    expect(readTemplateQueue(stored)).toEqual([ok]);
    expect(readTemplateQueue("not json")).toEqual([]);
  });
});

describe("applying a template operation", () => {
  const base = {
    ...emptyTemplateSet(),
    templates: [{ name: "users/1/templates/t1", title: "T", content: "c", order: 4, aiSpec: "summarise in three lines" }],
    hiddenBuiltinIds: ["journal", "todo"],
    defaultTemplates: [{ scenario: "daily", templateId: "t1" }],
  };
  const op = { id: "x", expectedRevision: "0" };

  it("a settings change that makes a hidden built-in the default unhides it", () => {
    const next = applyTemplateOperation(base, {
      ...op,
      kind: "settings",
      hiddenBuiltinIds: ["journal", "todo"],
      defaultTemplate: { scenario: "daily", templateId: "builtin:journal" },
    });
    expect(next.hiddenBuiltinIds).toEqual(["todo"]);
    expect(next.defaultTemplates).toEqual([{ scenario: "daily", templateId: "builtin:journal" }]);
  });

  it("a default without a template removes that scenario's default", () => {
    const next = applyTemplateOperation(base, { ...op, kind: "settings", defaultTemplate: { scenario: "daily" } });
    expect(next).toMatchObject({ hiddenBuiltinIds: [], defaultTemplates: [] });
  });

  it("a delete removes the template and the defaults naming it", () => {
    const next = applyTemplateOperation(base, { ...op, kind: "delete", name: "users/1/templates/t1" });
    expect(next).toMatchObject({ templates: [], defaultTemplates: [] });
  });

  it("an update without an order keeps the old order and its AI instructions", () => {
    const next = applyTemplateOperation(base, {
      ...op,
      kind: "update",
      name: "users/1/templates/t1",
      title: "New",
      content: "d",
      order: 0,
    });
    expect(next.templates).toEqual([
      { name: "users/1/templates/t1", title: "New", content: "d", order: 4, aiSpec: "summarise in three lines" },
    ]);
  });
});

describe("template queue against the service double", () => {
  let service: ServiceHandle;
  let clients: ServiceClients;
  let stored: Map<string, string>;
  let online: boolean;
  let deps: TemplateQueueDeps;
  let queue: TemplateQueue;

  beforeAll(async () => {
    service = await startService();
  });
  afterAll(() => service.stop());

  beforeEach(async () => {
    await service.reset();
    const token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
    clients = createServiceClients(
      createServiceTransport({
        baseUrl: service.url,
        fetch: globalThis.fetch,
        interceptors: [(next) => (req) => (req.header.set("authorization", `Bearer ${token}`), next(req))],
      }),
    );
    stored = new Map();
    online = true;
    deps = {
      getSyncState: async (key) => stored.get(key) ?? "",
      setSyncState: async (key, value) => void stored.set(key, value),
      client: clients.templateServiceClient,
      isLocalFirst: () => true,
      isOnline: () => online,
      scheduleSync: vi.fn(),
      newId: () => crypto.randomUUID(),
    };
    queue = createTemplateQueue(deps);
    expect((await queue.pushTemplateQueue(alice)).changed).toBe(true);
  });

  const serviceTemplates = async () => (await clients.templateServiceClient.listTemplates({ parent: alice })).templates;

  it("changes made offline are sent in order with revisions r and r + 1, and a create keeps its id", async () => {
    online = false;
    const created = await queue.upsertTemplateLocal(alice, { title: "Weekly", content: "## Week" });
    expect(created).toMatchObject({ title: "Weekly", order: 2, version: 1, aiSpec: "" });
    expect(created.name).toMatch(new RegExp(`^${alice}/templates/[0-9a-f-]{36}$`));
    await queue.upsertTemplateLocal(alice, { name: created.name, title: "Weekly review", content: "## Week" });
    const snapshot = await queue.readTemplatesSnapshot(alice);
    expect(snapshot?.queue.map((op) => [op.kind, op.expectedRevision])).toEqual([
      ["create", "0"],
      ["update", "1"],
    ]);
    expect(snapshot?.pendingNames).toEqual([created.name]);
    expect(snapshot?.set.templates.map((t) => t.title)).toEqual(["Daily note", "Weekly review"]);
    expect(deps.scheduleSync).toHaveBeenCalledWith(800);
    expect(await queue.pushTemplateQueue(alice)).toEqual({ pushed: 0, changed: false, conflict: false, newlyConflicted: false });

    online = true;
    expect(await queue.pushTemplateQueue(alice)).toEqual({ pushed: 2, changed: true, conflict: false, newlyConflicted: false });
    expect((await serviceTemplates()).map((t) => [t.name, t.title])).toContainEqual([created.name, "Weekly review"]);
    const after = await queue.readTemplatesSnapshot(alice);
    expect(after?.queue).toEqual([]);
    expect(after?.set.revision).toBe("2");
  });

  it("a change from another device stops the queue with a conflict until the changes are rebased", async () => {
    await clients.templateServiceClient.upsertTemplate({
      parent: alice,
      template: { title: "From phone", content: "p" },
      templateId: "phone",
      expectedRevision: 0n,
    });
    await queue.deleteTemplateLocal(alice, `${alice}/templates/daily`);
    expect(await queue.pushTemplateQueue(alice)).toEqual({ pushed: 0, changed: true, conflict: true, newlyConflicted: true });
    const snapshot = await queue.readTemplatesSnapshot(alice);
    expect(snapshot?.set).toMatchObject({ conflict: true, revision: "2" });
    expect(snapshot?.set.templates.map((t) => t.title)).toEqual(["From phone"]);
    expect(snapshot?.queue).toHaveLength(1);

    const upsert = vi.spyOn(deps.client, "upsertTemplate");
    expect(await queue.pushTemplateQueue(alice)).toEqual({ pushed: 0, changed: false, conflict: true, newlyConflicted: false });
    expect(upsert).not.toHaveBeenCalled();

    await queue.rebaseTemplateQueue(alice);
    expect(deps.scheduleSync).toHaveBeenLastCalledWith(0);
    expect(await queue.pushTemplateQueue(alice)).toMatchObject({ pushed: 1, conflict: false });
    expect((await serviceTemplates()).map((t) => t.title)).toEqual(["From phone"]);
    expect((await queue.readTemplatesSnapshot(alice))?.set).toMatchObject({ conflict: false, revision: "2" });
  });

  it("a change queued while a push runs survives the push", async () => {
    await queue.upsertTemplateLocal(alice, { title: "First", content: "1" });
    const client = deps.client;
    deps.client = {
      ...client,
      upsertTemplate: async (...args: Parameters<typeof client.upsertTemplate>) => {
        if (args[0].template?.title === "First") await queue.upsertTemplateLocal(alice, { title: "Second", content: "2" });
        return client.upsertTemplate(...args);
      },
    };
    expect(await queue.pushTemplateQueue(alice)).toMatchObject({ pushed: 1, conflict: false });
    expect((await queue.readTemplatesSnapshot(alice))?.queue.map((op) => [op.title, op.expectedRevision])).toEqual([["Second", "1"]]);
    expect(await queue.pushTemplateQueue(alice)).toMatchObject({ pushed: 1, conflict: false });
    expect((await serviceTemplates()).map((t) => t.title)).toEqual(["Daily note", "First", "Second"]);
  });

  it("changes made at the same time are both queued, one after the other", async () => {
    await Promise.all([
      queue.deleteTemplateLocal(alice, `${alice}/templates/daily`),
      queue.updateTemplateSettingsLocal(alice, ["journal"]),
    ]);
    const snapshot = await queue.readTemplatesSnapshot(alice);
    expect(snapshot?.queue.map((op) => [op.kind, op.expectedRevision])).toEqual([
      ["delete", "0"],
      ["settings", "1"],
    ]);
    expect(snapshot?.set).toMatchObject({ templates: [], hiddenBuiltinIds: ["journal"], revision: "2" });
  });

  it("an update of a template deleted on the service is dropped; other failures keep the queue", async () => {
    await clients.templateServiceClient.deleteTemplate({ name: `${alice}/templates/daily`, expectedRevision: 0n });
    await queue.rebaseTemplateQueue(alice);
    await queue.upsertTemplateLocal(alice, { name: `${alice}/templates/daily`, title: "Gone", content: "" });
    await service.fail({ code: "unavailable", path: "/lumbrel.api.v1.TemplateService/UpsertTemplate" });
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(await queue.pushTemplateQueue(alice)).toMatchObject({ pushed: 0, conflict: false });
    expect(console.error).toHaveBeenCalledWith("[sync] 模板推送失败，下一轮重试", expect.anything());
    expect((await queue.readTemplatesSnapshot(alice))?.queue).toHaveLength(1);
    expect(await queue.pushTemplateQueue(alice)).toMatchObject({ pushed: 1, changed: true });
    expect(console.warn).toHaveBeenCalledWith("[sync] 模板已在服务端删除，丢弃本地待推操作", `${alice}/templates/daily`);
    expect((await queue.readTemplatesSnapshot(alice))?.queue).toEqual([]);
  });
});
