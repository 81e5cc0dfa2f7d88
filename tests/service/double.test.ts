import { spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startService, testUsers, type ServiceHandle } from "./harness.mjs";
import { solidPng } from "./lib/png.mjs";

let service: ServiceHandle;
let token: string;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  token = await service.signIn(
    testUsers.alice.username,
    testUsers.alice.password,
  );
});

const call = (
  method: string,
  body: unknown,
  headers: Record<string, string> = {},
) =>
  fetch(`${service.url}/lumbrel.api.v1.${method}`, {
    method: "POST",
    headers: {
      "content-type": "application/json",
      authorization: `Bearer ${token}`,
      ...headers,
    },
    body: JSON.stringify(body),
  });

describe("control endpoints", () => {
  it("answer only to the runner's token", async () => {
    const res = await fetch(`${service.url}/__control/reset`, {
      method: "POST",
      headers: { "x-control-token": "wrong" },
    });
    expect(res.status).toBe(403);
  });

  it("seed users of their own beside the fixture", async () => {
    const added = await service.seed({
      users: [{ username: "carol", password: "carol-pass" }],
      rarid: [{ creator: "carol", content: "hello" }],
    });
    expect(added.users).toEqual(["users/3"]);
    const carol = await service.signIn("carol", "carol-pass");
    const list = await call(
      "MemoService/ListRarid",
      {},
      { authorization: `Bearer ${carol}` },
    ).then((r) => r.json());
    expect(list.rarid.map((m: { content: string }) => m.content)).toEqual([
      "hello",
    ]);
  });

  it("fail refuses a path the given number of times, and times 0 withdraws what is left of it", async () => {
    const path = "/lumbrel.api.v1.MemoService/GetMemo";
    const getMemo = () =>
      call("MemoService/GetMemo", { name: "rarid/none" }).then((r) => r.json());
    await service.fail({ path, code: "unavailable", times: 3 });
    await service.fail({
      path: "/lumbrel.api.v1.MemoService/ListRarid",
      code: "unavailable",
    });
    expect((await getMemo()).code).toBe("unavailable");
    await service.fail({ path, times: 0 });
    expect((await getMemo()).code).toBe("not_found");
    // Another path's failure stays.
    expect((await call("MemoService/ListRarid", {})).status).toBe(503);
  });
});

describe("reset", () => {
  it("waits for the requests being answered: a sign-up held back lands in the state it was sent to, not the fresh one", async () => {
    await service.fail({
      path: "/lumbrel.api.v1.UserService/CreateUser",
      delayMs: 300,
    });
    const signUp = call("UserService/CreateUser", {
      user: { username: "late", password: "late-pass" },
    });
    while ((await service.held()) === 0);
    await service.reset();
    expect((await signUp).status).toBe(200);
    await expect(service.signIn("late", "late-pass")).rejects.toThrow(
      /sign in/,
    );
  });
});

describe("CORS", () => {
  it.each([
    ["app://main", true],
    ["http://127.0.0.1:5173", true],
    ["http://localhost:4000", true],
    ["https://example.org", false],
    ["http://127.0.0.1.example.org", false],
  ])("%s allowed: %s", async (origin, allowed) => {
    const res = await fetch(
      `${service.url}/lumbrel.api.v1.MemoService/GetMemo`,
      {
        method: "OPTIONS",
        headers: {
          origin,
          "access-control-request-method": "POST",
          "access-control-request-headers": "authorization",
        },
      },
    );
    expect(res.headers.get("access-control-allow-origin")).toBe(
      allowed ? origin : null,
    );
    expect(res.headers.get("access-control-allow-credentials")).toBe(
      allowed ? "true" : null,
    );
  });
});

describe("session", () => {
  it("refreshes from the header or the cookie, and signing out ends the refresh token", async () => {
    const signIn = await fetch(
      `${service.url}/lumbrel.api.v1.AuthService/SignIn`,
      {
        method: "POST",
        headers: { "content-type": "application/json" },
        body: JSON.stringify({
          passwordCredentials: {
            username: "alice",
            password: testUsers.alice.password,
          },
        }),
      },
    );
    const refresh =
      /lumbrel_refresh=([^;]+)/.exec(
        signIn.headers.get("set-cookie") ?? "",
      )?.[1] ?? "";
    expect(refresh).not.toBe("");
    const viaHeader = await call(
      "AuthService/RefreshToken",
      {},
      { "x-refresh-token": refresh },
    );
    const viaCookie = await call(
      "AuthService/RefreshToken",
      {},
      { cookie: `lumbrel_refresh=${refresh}` },
    );
    expect([viaHeader.status, viaCookie.status]).toEqual([200, 200]);
    const out = await call(
      "AuthService/SignOut",
      {},
      { "x-refresh-token": refresh },
    );
    expect(out.headers.get("set-cookie")).toMatch(/^lumbrel_refresh=;/);
    expect(
      (
        await call(
          "AuthService/RefreshToken",
          {},
          { "x-refresh-token": refresh },
        )
      ).status,
    ).toBe(401);
  });

  it("an expired access token is refused as unauthenticated", async () => {
    await service.reset({ accessTokenTtlSeconds: 0.001 });
    const stale = await service.signIn(
      testUsers.alice.username,
      testUsers.alice.password,
    );
    const res = await call(
      "MemoService/GetMemo",
      { name: "rarid/alice-first" },
      { authorization: `Bearer ${stale}` },
    );
    expect([res.status, (await res.json()).code]).toEqual([
      401,
      "unauthenticated",
    ]);
  });
});

describe("doorbell", () => {
  it("pings on a change of the user's rarid and on the control ping", async () => {
    const abort = new AbortController();
    const res = await fetch(`${service.url}/api/v1/sync/events`, {
      headers: {
        authorization: `Bearer ${token}`,
        accept: "text/event-stream",
      },
      signal: abort.signal,
    });
    expect(res.headers.get("content-type")).toBe("text/event-stream");
    const reader = res.body!.pipeThrough(new TextDecoderStream()).getReader();
    const pings = async (count: number) => {
      let text = "";
      while ((text.match(/event: ping/g) ?? []).length < count)
        text += (await reader.read()).value;
    };
    await call("MemoService/CreateMemo", { memo: { content: "new" } });
    await pings(1);
    expect(await service.ping(testUsers.alice.name)).toBe(1);
    await pings(1);
    abort.abort();
  });

  it("refuses a caller without a token", async () => {
    expect((await fetch(`${service.url}/api/v1/sync/events`)).status).toBe(401);
  });
});

describe("templates", () => {
  it("refuse a change made against a stale revision with Aborted", async () => {
    const parent = testUsers.alice.name;
    const first = await call("TemplateService/UpsertTemplate", {
      parent,
      templateId: "t2",
      expectedRevision: "0",
      template: { title: "A", content: "a" },
    });
    expect((await first.json()).name).toBe(`${parent}/templates/t2`);
    const stale = await call("TemplateService/DeleteTemplate", {
      name: `${parent}/templates/t2`,
      expectedRevision: "0",
    });
    expect((await stale.json()).code).toBe("aborted");
    const list = await call("TemplateService/ListTemplates", { parent }).then(
      (r) => r.json(),
    );
    expect(list.revision).toBe("1");
  });
});

describe("files", () => {
  it("take a multipart upload and serve its bytes under /file/", async () => {
    const form = new FormData();
    form.set(
      "file",
      new Blob(["voice bytes"], { type: "audio/mp4" }),
      "note.m4a",
    );
    form.set("voice_duration_seconds", "12");
    const res = await fetch(`${service.url}/upload/attachment`, {
      method: "POST",
      headers: { authorization: `Bearer ${token}` },
      body: form,
    });
    const attachment = await res.json();
    expect(attachment).toMatchObject({
      filename: "note.m4a",
      type: "audio/mp4",
      size: "11",
      voiceDurationSeconds: 12,
    });
    const auth = { authorization: `Bearer ${token}` };
    expect(
      (await fetch(`${service.url}/file/${attachment.name}/note.m4a`)).status,
    ).toBe(401);
    const file = await fetch(
      `${service.url}/file/${attachment.name}/note.m4a?thumbnail=256`,
      { headers: auth },
    );
    expect(await file.text()).toBe("voice bytes");
  });

  it("answer a picture's thumbnail tiers with a smaller rendition, the original without a tier", async () => {
    const picture = "x".repeat(5000);
    const form = new FormData();
    form.set("file", new Blob([picture], { type: "image/png" }), "big.png");
    const auth = { authorization: `Bearer ${token}` };
    const { name } = await fetch(`${service.url}/upload/attachment`, {
      method: "POST",
      headers: auth,
      body: form,
    }).then((r) => r.json());
    const size = async (query: string) =>
      (
        await (
          await fetch(`${service.url}/file/${name}/big.png${query}`, {
            headers: auth,
          })
        ).arrayBuffer()
      ).byteLength;
    expect(await size("")).toBe(5000);
    for (const tier of ["256", "640", "1280"])
      expect(await size(`?thumbnail=${tier}`)).toBeLessThan(200);
    expect(await size("?thumbnail=99")).toBe(5000);
  });

  it("answer a real picture's thumbnail tiers with the picture itself", async () => {
    const png = solidPng(64, 48, [200, 40, 40]);
    const form = new FormData();
    form.set("file", new Blob([new Uint8Array(png)], { type: "image/png" }), "red.png");
    const auth = { authorization: `Bearer ${token}` };
    const { name } = await fetch(`${service.url}/upload/attachment`, {
      method: "POST",
      headers: auth,
      body: form,
    }).then((r) => r.json());
    for (const tier of ["", "?thumbnail=256", "?thumbnail=1280"]) {
      const answer = await fetch(`${service.url}/file/${name}/red.png${tier}`, {
        headers: auth,
      });
      expect(Buffer.from(await answer.arrayBuffer()).equals(png), tier).toBe(
        true,
      );
    }
  });

  it("list attachments by a part of the file name, and take a deferred transcription", async () => {
    const create = (filename: string) =>
      call("AttachmentService/CreateAttachment", {
        attachment: { filename, type: "audio/mp4", content: "" },
      }).then((r) => r.json());
    const first = await create("a (2).m4a");
    await create("b.m4a");
    const listed = await call("AttachmentService/ListAttachments", {
      filter: 'filename.contains("a (")',
      pageSize: 200,
    }).then((r) => r.json());
    expect(
      listed.attachments.map((a: { filename: string }) => a.filename),
    ).toEqual(["a (2).m4a"]);
    const defer = (attachment: string) =>
      fetch(`${service.url}/api/v1/ai/transcribe/defer`, {
        method: "POST",
        headers: {
          authorization: `Bearer ${token}`,
          "content-type": "application/json",
        },
        body: JSON.stringify({ attachment }),
      });
    expect((await defer(first.name)).status).toBe(200);
    expect((await defer("attachments/none")).status).toBe(404);
    const got = await call("AttachmentService/GetAttachment", {
      name: first.name,
    }).then((r) => r.json());
    expect(got.voiceTranscriptPending).toBe(true);
  });

  it("read a quoted file name as a quoted string", async () => {
    const body =
      '--B\r\nContent-Disposition: form-data; name="file"; filename="a \\"b\\" \\\\ c.png"\r\nContent-Type: image/png\r\n\r\nPNG\r\n' +
      '--B\r\nContent-Disposition: form-data; name="voice_duration_seconds"\r\n\r\n0\r\n--B--\r\n';
    const res = await fetch(`${service.url}/upload/attachment`, {
      method: "POST",
      headers: {
        authorization: `Bearer ${token}`,
        "content-type": "multipart/form-data; boundary=B",
      },
      body,
    });
    expect(await res.json()).toMatchObject({
      filename: 'a "b" \\ c.png',
      type: "image/png",
      size: "3",
    });
  });

  it("the update port serves the manifest and font packs", async () => {
    const manifest = await fetch(
      `${service.updateUrl}/updates/latest.json`,
    ).then((r) => r.json());
    expect(manifest.version).toBe("1.7.6");
    const font = await fetch(
      `${service.updateUrl}/fonts/kai-0123456789ab.woff2`,
    );
    expect([font.status, font.headers.get("content-type")]).toEqual([
      200,
      "font/woff2",
    ]);
    expect((await fetch(`${service.updateUrl}/fonts/../secret`)).status).toBe(
      404,
    );
  });
});

describe("demo mode", () => {
  it("prints the demo account, signs it in and has no control endpoints", async () => {
    const server = fileURLToPath(new URL("./server.mjs", import.meta.url));
    const child = spawn(process.execPath, [
      server,
      "--demo",
      "--port",
      "0",
      "--update-port",
      "0",
      "--demo-password",
      "demo-pass",
    ]);
    const lines: string[] = [];
    const rl = createInterface({ input: child.stdout });
    await new Promise<void>((resolve) =>
      rl.on(
        "line",
        (line) => (lines.push(line), lines.length === 4 && resolve()),
      ),
    );
    try {
      const { serviceUrl, controlToken } = JSON.parse(lines[0]);
      expect(controlToken).toBeNull();
      expect(lines.slice(2)).toEqual([
        "  user name: demo",
        "  password:  demo-pass",
      ]);
      expect(
        (await fetch(`${serviceUrl}/__control/reset`, { method: "POST" }))
          .status,
      ).not.toBe(200);
      const signIn = await fetch(
        `${serviceUrl}/lumbrel.api.v1.AuthService/SignIn`,
        {
          method: "POST",
          headers: { "content-type": "application/json" },
          body: JSON.stringify({
            passwordCredentials: { username: "demo", password: "demo-pass" },
          }),
        },
      ).then((r) => r.json());
      const stats = await fetch(
        `${serviceUrl}/lumbrel.api.v1.UserService/GetUserStats`,
        {
          method: "POST",
          headers: {
            "content-type": "application/json",
            authorization: `Bearer ${signIn.accessToken}`,
          },
          body: JSON.stringify({
            name: signIn.user.name,
            omitMemoTimestamps: true,
          }),
        },
      ).then((r) => r.json());
      expect(stats.totalMemoCount).toBe(300);
      expect(stats.memoTypeStats.todoCount).toBeGreaterThan(0);
      // Branch counts cover a tag's own rarid and those of every tag below it.
      for (const [tag, count] of Object.entries(
        stats.tagCount as Record<string, number>,
      )) {
        expect(stats.tagBranchCount[tag]).toBeGreaterThanOrEqual(count);
        for (
          let cut = tag.indexOf("/");
          cut > 0;
          cut = tag.indexOf("/", cut + 1)
        )
          expect(
            stats.tagBranchCount[tag.slice(0, cut)],
          ).toBeGreaterThanOrEqual(count);
      }
    } finally {
      child.kill("SIGTERM");
    }
  });
});

describe("tags", () => {
  it("renames a tag and those below it in the caller's rarid, and strips or deletes with them", async () => {
    await call("MemoService/CreateMemo", {
      memo: { content: "plan #work and #work/2025 not #workshop" },
      memoId: "tagged",
    });
    expect(
      (
        await call("MemoService/RenameMemoTag", {
          parent: "rarid/-",
          oldTag: "work",
          newTag: "job",
        })
      ).status,
    ).toBe(200);
    const renamed = await (
      await call("MemoService/GetMemo", { name: "rarid/tagged" })
    ).json();
    expect(renamed.content).toBe("plan #job and #job/2025 not #workshop");
    await call("MemoService/DeleteMemoTag", {
      parent: "rarid/-",
      tag: "job",
      deleteRelatedRarid: false,
    });
    expect(
      (
        await (
          await call("MemoService/GetMemo", { name: "rarid/tagged" })
        ).json()
      ).content,
    ).toBe("plan and not #workshop");
    await call("MemoService/DeleteMemoTag", {
      parent: "rarid/-",
      tag: "workshop",
      deleteRelatedRarid: true,
    });
    expect(
      (await call("MemoService/GetMemo", { name: "rarid/tagged" })).status,
    ).toBe(404);
  });
});

describe("keyboard shortcuts setting", () => {
  it("is not found until written, then answers the overrides written with the mask value", async () => {
    const name = `${testUsers.alice.name}/settings/KEYBOARD_SHORTCUTS`;
    expect((await call("UserService/GetUserSetting", { name })).status).toBe(
      404,
    );
    const setting = {
      name,
      keyboardShortcutsSetting: {
        overrides: [{ id: "global.new-memo", keyCombo: "alt+mod+n" }],
      },
    };
    expect(
      (
        await call("UserService/UpdateUserSetting", {
          setting,
          updateMask: "value",
        })
      ).status,
    ).toBe(200);
    const read = await (
      await call("UserService/GetUserSetting", { name })
    ).json();
    expect(read.keyboardShortcutsSetting.overrides).toEqual([
      { id: "global.new-memo", keyCombo: "alt+mod+n" },
    ]);
  });
});
