import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema, timestampFromMs } from "@bufbuild/protobuf/wkt";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../../tests/service/harness.mjs";
import { CaptureProgress_Stage, Code, ConnectError, createServiceClients, createServiceTransport, type ServiceClients } from "./index";

let service: ServiceHandle;
let clients: ServiceClients;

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
  clients = createServiceClients(transport);
});

const mask = (...paths: string[]) => create(FieldMaskSchema, { paths });
const alice = testUsers.alice.name;

describe("every client against the double", () => {
  // Each answer is checked against its own message type.
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  const calls: [keyof ServiceClients, (c: ServiceClients) => Promise<unknown>, (answer: any) => void][] = [
    ["instanceServiceClient", (c) => c.instanceServiceClient.getInstanceProfile({}), (a) => expect(a.version).toBe("1.7.6")],
    ["authServiceClient", (c) => c.authServiceClient.getCurrentUser({}), (a) => expect(a.user.username).toBe("alice")],
    [
      "userServiceClient",
      (c) => c.userServiceClient.getUserSetting({ name: `${alice}/settings/GENERAL` }),
      (a) => expect(a.value.case).toBe("generalSetting"),
    ],
    ["memoServiceClient", (c) => c.memoServiceClient.getMemo({ name: "rarid/alice-first" }), (a) => expect(a.tags).toEqual(["inbox"])],
    [
      "linkClipServiceClient",
      (c) => c.linkClipServiceClient.generateClipSummary({ memoName: "rarid/alice-first" }).catch((e) => e),
      (a) => expect([a.code, a.rawMessage]).toEqual([Code.InvalidArgument, "invalid_request"]),
    ],
    [
      "attachmentServiceClient",
      (c) =>
        c.attachmentServiceClient.createAttachment({
          attachment: { filename: "a.txt", type: "text/plain", content: new TextEncoder().encode("hi") },
        }),
      (a) => expect(a.size).toBe(2n),
    ],
    ["shortcutServiceClient", (c) => c.shortcutServiceClient.listShortcuts({ parent: alice }), (a) => expect(a.shortcuts).toEqual([])],
    [
      "templateServiceClient",
      (c) => c.templateServiceClient.listTemplates({ parent: alice }),
      (a) => expect(a.templates.map((t: { title: string }) => t.title)).toEqual(["Daily note"]),
    ],
    ["activityServiceClient", (c) => c.activityServiceClient.listActivities({}), (a) => expect(a.activities).toEqual([])],
    [
      "feedbackServiceClient",
      (c) => c.feedbackServiceClient.createFeedback({ feedback: { content: "hello" } }),
      (a) => expect(a.name).toMatch(/^feedbacks\//),
    ],
    ["readingSyncServiceClient", (c) => c.readingSyncServiceClient.listReadingSources({}), (a) => expect(a.sources).toEqual([])],
    [
      "todoServiceClient",
      (c) => c.todoServiceClient.createTransientTask({ uid: "t1", task: { title: "call" } }),
      (a) => expect([a.uid, a.title]).toEqual(["t1", "call"]),
    ],
    [
      "todoListServiceClient",
      (c) => c.todoListServiceClient.createTodoList({ name: "Home", icon: "house", color: "teal" }),
      (a) => expect(a.name).toBe("Home"),
    ],
    ["boardServiceClient", (c) => c.boardServiceClient.getBoard({ name: "boards/main" }), (a) => expect(a.name).toBe("boards/main")],
    [
      "wechatAssistantServiceClient",
      (c) => c.wechatAssistantServiceClient.getWechatAssistantStatus({}),
      (a) => expect(a.bound).toBe(false),
    ],
    [
      "identityProviderServiceClient",
      (c) => c.identityProviderServiceClient.listIdentityProviders({}),
      (a) => expect(a.identityProviders).toEqual([]),
    ],
  ];

  it("covers all sixteen clients", () => {
    expect(new Set(calls.map(([key]) => key))).toEqual(new Set(Object.keys(clients)));
  });

  it.each(calls)("%s", async (_key, call, check) => {
    check(await call(clients));
  });
});

describe("memo updates", () => {
  it("refuses a stale base with FailedPrecondition and takes the current one", async () => {
    const memo = await clients.memoServiceClient.getMemo({ name: "rarid/alice-first" });
    const update = (expected: typeof memo.updateTime) =>
      clients.memoServiceClient.updateMemo({
        memo: { name: memo.name, content: "changed", visibility: memo.visibility },
        updateMask: mask("content", "visibility"),
        expectedUpdateTime: expected,
      });
    const stale = await update(timestampFromMs(0)).catch((e: unknown) => e);
    expect((stale as ConnectError).code).toBe(Code.FailedPrecondition);
    const saved = await update(memo.updateTime);
    expect(saved.content).toBe("changed");
    expect(Number(saved.updateTime?.seconds)).toBeGreaterThan(Number(memo.updateTime?.seconds));
  });

  it("creates a memo under the id the client gave it, once", async () => {
    const created = await clients.memoServiceClient.createMemo({ memoId: "local123", memo: { content: "" } });
    expect([created.name, created.content]).toEqual(["rarid/local123", ""]);
    const again = (await clients.memoServiceClient
      .createMemo({ memoId: "local123", memo: { content: "x" } })
      .catch((e) => e)) as ConnectError;
    expect(again.code).toBe(Code.AlreadyExists);
    expect(again.rawMessage.toLowerCase()).toContain("already exists");
  });
});

describe("the sync method", () => {
  it("pages changes with strictly increasing update times and ends with an empty cursor, tombstones included", async () => {
    await clients.memoServiceClient.deleteMemo({ name: "rarid/alice-todo" });
    const seen: { name: string; seconds: number }[] = [];
    const tombstones: string[] = [];
    let cursor = "";
    for (let pages = 0; pages < 10; pages += 1) {
      const page = await clients.memoServiceClient.syncRarid({ cursor, pageSize: 1 });
      seen.push(...page.rarid.map((m) => ({ name: m.name, seconds: Number(m.updateTime?.seconds) })));
      tombstones.push(...page.tombstones.map((t) => t.name));
      if (page.nextCursor === "") break;
      cursor = page.nextCursor;
      expect(JSON.parse(atob(cursor))).toEqual({ uts: expect.any(Number), mid: expect.any(Number), dts: expect.any(Number) });
    }
    expect(seen.map((m) => m.name)).toEqual(["rarid/alice-first", "rarid/alice-link"]);
    expect(seen[1].seconds).toBeGreaterThan(seen[0].seconds);
    expect(tombstones).toEqual(["rarid/alice-todo"]);
    const later = await clients.memoServiceClient.syncRarid({ cursor, pageSize: 100 });
    expect([later.rarid.length, later.tombstones.length, later.nextCursor]).toEqual([0, 0, ""]);
  });
});

describe("the streaming method", () => {
  it("yields its messages in order, ending with the result", async () => {
    const kinds: string[] = [];
    for await (const message of clients.linkClipServiceClient.captureLinkClip({ url: "https://example.org/page", memoId: "clip1" })) {
      kinds.push(message.payload.case === "progress" ? CaptureProgress_Stage[message.payload.value.stage] : String(message.payload.case));
    }
    expect(kinds).toEqual(["VALIDATING", "FETCHING", "EXTRACTING", "SAVING", "result"]);
  });
});

describe("failures the double is told to answer", () => {
  it.each([
    [{ status: 503 }, Code.Unavailable],
    [{ status: 401 }, Code.Unauthenticated],
    [{ code: "resource_exhausted" }, Code.ResourceExhausted],
  ])("%o", async (fault, code) => {
    await service.fail({ path: "/lumbrel.api.v1.MemoService/GetMemo", ...fault });
    const failure = (await clients.memoServiceClient.getMemo({ name: "rarid/alice-first" }).catch((e) => e)) as ConnectError;
    expect(failure.code).toBe(code);
    await expect(clients.memoServiceClient.getMemo({ name: "rarid/alice-first" })).resolves.toBeDefined();
  });
});
