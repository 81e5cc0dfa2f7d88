// @vitest-environment jsdom
// The clip dialog and its driver against the service double: the preview and the save name the same
// memo; a sign-in wall is captured natively once and sent again with the page; a second wall offers
// the link alone; a cancelled stream says nothing more.
import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, configure, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../tests/service/harness.mjs";
import { createServiceClients, createServiceTransport, type CaptureLinkClipRequest } from "../frame/service/api";
import { createAppQueryClient } from "../frame/state";
import { t } from "../kit";
import { currentToasts, dismissToast } from "../kit/toast-store";
import { ClipLinkDialog } from "./ClipLinkDialog";
import { ClipServiceProvider, type LinkClipClient } from "./clip-service";
import { useLinkClipCapture } from "./useLinkClipCapture";

// The shell, present before the platform is decided: clip_capture answers as the test says.
const native = vi.hoisted(() => {
  const state = { calls: [] as string[], answer: (_url: string): Promise<unknown> => Promise.reject({ code: "capture_failed" }) };
  (window as unknown as Record<string, unknown>).shellBridge = {
    invoke: (cmd: string, args: { url: string }) => {
      state.calls.push(`${cmd} ${args.url}`);
      return state.answer(args.url);
    },
    metadata: { currentWindow: { label: "main" }, currentWebview: { windowLabel: "main", label: "main" } },
  };
  return state;
});

// The double answers over loopback on a busy machine.
configure({ asyncUtilTimeout: 20_000 });

let service: ServiceHandle;
let client: LinkClipClient;
let sent: Partial<CaptureLinkClipRequest>[];

beforeAll(async () => {
  service = await startService();
  // The first drawing loads the modules and the texts; done here, no test waits so long between
  // signing in and its first call that the double drops the connection kept open for it.
  render(
    <Wrap>
      <ClipLinkDialog open onOpenChange={() => {}} onCaptured={() => {}} />
    </Wrap>,
  );
  await screen.findByText(t("quick-create.clip"));
  cleanup();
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
  const clients = createServiceClients(transport);
  sent = [];
  client = {
    ...clients.linkClipServiceClient,
    captureLinkClip: (request, options) => {
      sent.push({ ...request });
      return clients.linkClipServiceClient.captureLinkClip(request, options);
    },
  };
  native.calls = [];
});
afterEach(() => {
  cleanup();
  currentToasts().forEach((t) => dismissToast(t.id));
});

function Wrap({ children }: { children: ReactNode }) {
  return (
    <QueryClientProvider client={createAppQueryClient()}>
      <ClipServiceProvider client={client}>{children}</ClipServiceProvider>
    </QueryClientProvider>
  );
}

function openDialog() {
  const captured: string[] = [];
  const onOpenChange = vi.fn();
  render(
    <Wrap>
      <ClipLinkDialog open onOpenChange={onOpenChange} onCaptured={(memo) => captured.push(memo.name)} />
    </Wrap>,
  );
  const field = screen.getByRole("textbox");
  const submit = () => fireEvent.click(document.querySelector(".clip-link-submit")!);
  return { field, submit, captured, onOpenChange };
}

const toastTexts = () => currentToasts().map((t) => t.text);
const submitReady = () => waitFor(() => expect((document.querySelector(".clip-link-submit") as HTMLButtonElement).disabled).toBe(false));

describe("ClipLinkDialog", () => {
  it("asks for a preview, then saves the same memo id", async () => {
    const { field, submit, captured, onOpenChange } = openDialog();
    fireEvent.change(field, { target: { value: "read this: https://example.org/post/1 today" } });
    expect((field as HTMLTextAreaElement).value).toBe("https://example.org/post/1");
    submit();
    await screen.findByTestId("clip-preview");
    expect(screen.getByTestId("clip-preview").textContent).toContain("The article read from https://example.org/post/1");
    await submitReady();
    submit();
    await waitFor(() => expect(captured).toHaveLength(1));
    expect(sent.map((r) => r.preview)).toEqual([true, false]);
    expect(sent[0].memoId).toMatch(/^[0-9a-f]{32}$/);
    expect(sent[1].memoId).toBe(sent[0].memoId);
    expect(captured[0]).toBe(`rarid/${sent[0].memoId}`);
    expect(onOpenChange).toHaveBeenCalledWith(false);
    expect(native.calls).toEqual([]);
  });

  it("captures a walled page natively once and sends it again with its HTML", async () => {
    native.answer = async (url) => ({ html: `<html><title>Walled answer</title><body>${url}</body></html>`, url, title: "Walled answer" });
    const { field, submit, captured } = openDialog();
    fireEvent.change(field, { target: { value: "https://www.zhihu.com/question/7" } });
    submit();
    await screen.findByTestId("clip-preview");
    expect(screen.getByTestId("clip-preview").textContent).toContain("Walled answer");
    expect(native.calls).toEqual(["clip_capture https://www.zhihu.com/question/7"]);
    await submitReady();
    submit();
    await waitFor(() => expect(captured).toHaveLength(1));
    expect(sent.map((r) => [r.preview, r.clientHtml !== ""])).toEqual([
      [true, false],
      [true, true],
      [false, true],
    ]);
    expect(new Set(sent.map((r) => r.memoId)).size).toBe(1); // the page's HTML is no part of the clip key
    expect(native.calls).toHaveLength(1);
  });

  it("offers the link alone when the captured page is a wall too", async () => {
    native.answer = async (url) => ({ html: `<html data-sign-in-wall><title>Sign in</title></html>`, url, title: "Sign in" });
    const { field, submit, captured } = openDialog();
    fireEvent.change(field, { target: { value: "https://www.xiaohongshu.com/explore/1" } });
    submit();
    const linkOnly = await screen.findByRole("button", { name: t("editor.clip-panel.link-only") });
    expect(native.calls).toHaveLength(1);
    expect(toastTexts()).toContain(t("editor.clip-panel.login-required"));
    expect((field as HTMLTextAreaElement).value).toBe("https://www.xiaohongshu.com/explore/1");
    fireEvent.click(linkOnly);
    await waitFor(() => expect(captured).toHaveLength(1));
    const last = sent[sent.length - 1];
    expect([last.mode, last.preview]).toEqual([3, false]);
    expect(last.memoId).not.toBe(sent[0].memoId);
  });

  it.each([
    [{ code: "dom_timeout" }, "editor.clip-panel.timeout", false],
    [{ code: "verification_required" }, "editor.clip-panel.login-required", true],
    [{ code: "capture_busy" }, "clip-link.failed", false],
    ["a plain text", "clip-link.failed", false],
  ])("a native capture rejected with %j shows %s", async (rejection, text, linkOnly) => {
    native.answer = () => Promise.reject(rejection);
    const { field, submit } = openDialog();
    fireEvent.change(field, { target: { value: "https://zhihu.com/q/1" } });
    submit();
    await waitFor(() => expect(toastTexts()).toEqual([t(text)]));
    await submitReady();
    expect(screen.queryByRole("button", { name: t("editor.clip-panel.link-only") }) !== null).toBe(linkOnly);
    expect((field as HTMLTextAreaElement).value).toBe("https://zhihu.com/q/1");
  });

  it("tells a too-long article by its limit", async () => {
    const { field, submit } = openDialog();
    fireEvent.change(field, { target: { value: "https://example.org/too-long/1" } });
    submit();
    await waitFor(() => expect(toastTexts()).toEqual([t("editor.clip-panel.too-long", { max: 20000 })]));
  });
});

describe("useLinkClipCapture", () => {
  it("drops what a cancelled stream still sends", async () => {
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    const slow: LinkClipClient = {
      ...client,
      captureLinkClip: async function* () {
        yield { payload: { case: "progress", value: { stage: 2 } } } as never;
        await gate;
        yield { payload: { case: "preview", value: { title: "late" } } } as never;
      },
    };
    const onPreview = vi.fn();
    const onError = vi.fn();
    const { result } = renderHook(() => useLinkClipCapture({ onPreview, onError }), {
      wrapper: ({ children }) => (
        <QueryClientProvider client={createAppQueryClient()}>
          <ClipServiceProvider client={slow}>{children}</ClipServiceProvider>
        </QueryClientProvider>
      ),
    });
    let done!: Promise<void>;
    act(() => void (done = result.current.capture({ url: "https://x.example/a" })));
    await waitFor(() => expect(result.current.stage).toBe(2));
    act(() => result.current.cancel());
    expect(result.current.busy).toBe(false);
    release();
    await act(() => done);
    expect(onPreview).not.toHaveBeenCalled();
    expect(onError).not.toHaveBeenCalled();
  });

  it("times out a stream that never ends and ignores its later message", async () => {
    let release!: () => void;
    const gate = new Promise<void>((r) => (release = r));
    const stuck: LinkClipClient = {
      ...client,
      captureLinkClip: async function* () {
        await gate;
        yield { payload: { case: "preview", value: { title: "late" } } } as never;
      },
    };
    const onPreview = vi.fn();
    const onError = vi.fn();
    const { result } = renderHook(() => useLinkClipCapture({ onPreview, onError, timeoutMs: 20 }), {
      wrapper: ({ children }) => (
        <QueryClientProvider client={createAppQueryClient()}>
          <ClipServiceProvider client={stuck}>{children}</ClipServiceProvider>
        </QueryClientProvider>
      ),
    });
    let done!: Promise<void>;
    act(() => void (done = result.current.capture({ url: "https://x.example/a" })));
    await waitFor(() => expect(onError).toHaveBeenCalledWith("capture_timeout", { retryable: true }));
    release();
    await act(() => done);
    expect(onPreview).not.toHaveBeenCalled();
    expect(result.current.busy).toBe(false);
  });
});
