import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../tests/service/harness.mjs";
import { createProtectedFetch, ObjectUrlCache } from "../frame/service/media";
import { singleFlight } from "../frame/service/session/single-flight";
import { freshMirror, serviceMemo, storeMemoLocally } from "../notes/local/test-fixtures";
import { prefillListThumbnails } from "./attachment-image";
import { backoffMs, loadAttachmentThumbnail, peekImageUrl, resetImageCache } from "./image-cache";
import { configureAttachmentPipeline, resetAttachmentPipeline } from "./pipeline-deps";

const alice = testUsers.alice.name;
let service: ServiceHandle;
let token: string;
let mirror: ReturnType<typeof freshMirror>;
let fetched: string[];

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

beforeEach(async () => {
  await service.reset();
  token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
  mirror = freshMirror(true, alice);
  resetImageCache();
  fetched = [];
  const fetchFile = createProtectedFetch({
    fetch: (url, init) => {
      fetched.push(url);
      return fetch(url, init);
    },
    isOwnServiceUrl: () => true,
    accessToken: () => token,
    refresh: async () => {},
  });
  configureAttachmentPipeline({ fetchFile });
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  resetAttachmentPipeline();
  vi.restoreAllMocks();
});

/** A picture on the service and its row in the mirror; answers its name and the address of a tier. */
async function picture(id: string) {
  const seeded = await service.seed({
    attachments: [{ id, creator: testUsers.alice.username, filename: "p.png", type: "image/png", contentBase64: "A".repeat(4000) }],
  });
  const name = seeded.attachments[0] as string;
  await storeMemoLocally(serviceMemo(id, { creator: alice, attachments: [{ name, filename: "p.png", type: "image/png", size: "3000" }] }));
  return { name, tier: (n: number) => `${service.url}/file/${name}/p.png?thumbnail=${n}` };
}
const row = (name: string) => mirror.db.prepare("SELECT * FROM attachment WHERE name = ?").get(name) as Record<string, string | null>;
const renditionBytes = async (url: string) =>
  (await (await fetch(url, { headers: { authorization: `Bearer ${token}` } })).arrayBuffer()).byteLength;

describe("the attachment image cache against the service double", () => {
  it("shares one fetch between two cards, stores tier 256 and never tier 640", async () => {
    const p = await picture("pic1");
    const [a, b] = await Promise.all([
      loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", 3000),
      loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", 3000),
    ]);
    expect([a.reason, b.reason, a.url === b.url]).toEqual(["ok", "ok", true]);
    expect(fetched).toEqual([p.tier(256)]);
    const stored = row(p.name).thumb_path ?? "";
    expect(stored).toMatch(/^attachments\/[0-9A-Za-z]{22}_thumb256_p\.png$/);
    expect(mirror.files.stored.has(stored)).toBe(true);

    await loadAttachmentThumbnail(p.name, p.tier(640), "p.png", "image/png", 3000);
    await loadAttachmentThumbnail(p.name, p.tier(640), "p.png", "image/png", 3000);
    expect(fetched.filter((u) => u.endsWith("=640"))).toHaveLength(2);
    expect(mirror.files.stored.size).toBe(1);
  });

  it("shows a thumbnail at least half as large as the picture without storing it", async () => {
    const p = await picture("pic2");
    const bytes = await renditionBytes(p.tier(256));
    expect((await loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", bytes * 2 - 1)).reason).toBe("ok");
    expect(row(p.name).thumb_path).toBeNull();
    await loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", bytes * 2 + 1);
    expect(row(p.name).thumb_path).not.toBeNull();
  });

  it("fetches again when the stored file is gone, and answers from the local copy offline without a request", async () => {
    const p = await picture("pic3");
    await loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", 3000);
    const first = row(p.name).thumb_path ?? "";
    mirror.files.stored.delete(first);
    await loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", 3000);
    const second = row(p.name).thumb_path ?? "";
    expect([second !== first, mirror.files.stored.has(second), fetched.length]).toEqual([true, true, 2]);

    mirror.state.online = false;
    expect((await loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", 3000)).reason).toBe("ok");
    expect((await loadAttachmentThumbnail(p.name, p.tier(1280), "p.png", "image/png", 3000)).reason).toBe("offline");
    expect(fetched.length).toBe(2);
  });

  it("waits after failed fetches, and the lists fill their thumbnails from the local copies", async () => {
    const p = await picture("pic4");
    await service.fail({ path: `/file/${p.name}/p.png`, status: 500 });
    expect((await loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", 3000)).reason).toBe("miss");
    expect((await loadAttachmentThumbnail(p.name, p.tier(256), "p.png", "image/png", 3000)).reason).toBe("backoff");
    expect([1, 2, 5, 6, 9].map(backoffMs)).toEqual([30_000, 60_000, 480_000, 900_000, 900_000]);

    const q = await picture("pic5");
    await loadAttachmentThumbnail(q.name, q.tier(256), "p.png", "image/png", 3000);
    resetImageCache();
    mirror.state.online = false;
    await prefillListThumbnails([serviceMemo("pic5", { attachments: [{ name: q.name, type: "image/png" }] })]);
    expect(peekImageUrl(q.name, 256)).toMatch(/^blob:/);
  });
});

describe("the protected fetch", () => {
  it("refreshes once for three parallel answers of 401 and repeats each with the new token", async () => {
    const picked = await picture("pic6");
    let current = "stale-token";
    let refreshes = 0;
    const fetchFile = createProtectedFetch({
      fetch: (url, init) => fetch(url, init),
      isOwnServiceUrl: () => true,
      accessToken: () => current,
      refresh: singleFlight(async () => {
        refreshes += 1;
        current = token;
      }),
    });
    const answers = await Promise.all([1, 2, 3].map(() => fetchFile(picked.tier(256))));
    expect(answers.map((a) => a.status)).toEqual([200, 200, 200]);
    expect(refreshes).toBe(1);
  });
});

describe("the object-URL cache", () => {
  it("keeps the most recent entries and revokes the ones it drops", () => {
    const revoked: string[] = [];
    const cache = new ObjectUrlCache(2, (url) => revoked.push(url));
    cache.store("a", "blob:a");
    cache.store("b", "blob:b");
    cache.get("a");
    cache.store("c", "blob:c");
    expect([cache.peek("a"), cache.peek("b"), revoked]).toEqual(["blob:a", undefined, ["blob:b"]]);
    expect(cache.store("a", "blob:a2")).toBe("blob:a");
    expect(revoked).toEqual(["blob:b", "blob:a2"]);
  });
});
