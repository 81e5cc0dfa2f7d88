// @vitest-environment jsdom
// The web kind of the WeChat panel and its bridge message, the bridge page's own copy of the shell
// origins, and the history entry that lets Back close the panel.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { act, cleanup, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { wechatShellOrigins as buildOrigins, withShellOrigins } from "../../wechat-bridge-page";
import { BRIDGE_MESSAGE_TYPE, postToShells, wechatShellOrigins } from "./wechat-bridge-message";
import { useOverlayHistoryEntry } from "./use-overlay-history-entry";

beforeEach(async () => {
  await (await import("../kit/i18n")).setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  delete window.WxLogin;
});

describe("the web kind", () => {
  async function renderWebPanel() {
    const made: Record<string, unknown>[] = [];
    window.WxLogin = class {
      constructor(options: Record<string, unknown>) {
        made.push(options);
      }
    };
    const onResult = vi.fn();
    const { WeChatQrPanel } = await import("./WeChatQrPanel");
    render(
      <WeChatQrPanel
        onBack={() => {}}
        web={{ appId: "wxapp", redirectUri: "https://app.example/wechat-oauth-bridge.html", state: "s1", selfRedirect: true, onResult }}
      />,
    );
    await screen.findByText("Scan the QR code or confirm in WeChat");
    await vi.waitFor(() => expect(made).toHaveLength(1));
    return { made, onResult };
  }
  const post = (origin: string, data: unknown) => act(async () => void window.dispatchEvent(new MessageEvent("message", { origin, data })));

  it("draws WeChat's frame with the options; a bridge message counts only from the web-app origin", async () => {
    const { made, onResult } = await renderWebPanel();
    expect(made[0]).toEqual({
      self_redirect: true,
      id: "wechat-qr-container",
      appid: "wxapp",
      scope: "snsapi_login",
      redirect_uri: encodeURIComponent("https://app.example/wechat-oauth-bridge.html"),
      state: "s1",
      style: "black",
      stylelite: 1,
      color_scheme: "light",
    });
    const message = { type: BRIDGE_MESSAGE_TYPE, code: "c1", state: "s1" };
    await post("https://evil.invalid", message);
    await post(__WEB_APP_ORIGIN__, { ...message, type: "other" });
    await post(__WEB_APP_ORIGIN__, { ...message, code: "" });
    expect(onResult).not.toHaveBeenCalled();
    expect(screen.queryByText("Signing in with WeChat…")).toBeNull();
    await post(__WEB_APP_ORIGIN__, message);
    expect(onResult).toHaveBeenCalledExactlyOnceWith("c1", "s1");
    expect(screen.getByText("Signing in with WeChat…")).toBeTruthy();
  });
});

describe("posting to the shells", () => {
  it("posts once per target and listed origin, never to any origin; a refused post does not stop the rest", () => {
    const seen: [string, string][] = [];
    const target = (name: string) => ({
      postMessage: (_m: unknown, origin: string) => {
        seen.push([name, origin]);
        if (origin === "app://main") throw new Error("SyntaxError");
      },
    });
    const parent = target("parent");
    postToShells("c", "s", { parent, top: target("top") } as unknown as Window);
    const expected = wechatShellOrigins.flatMap((o) => [["parent", o]]).concat(wechatShellOrigins.map((o) => ["top", o]));
    expect(seen).toEqual(expected);
    expect(seen.some(([, o]) => o === "*")).toBe(false);
    seen.length = 0;
    postToShells("c", "s", { parent, top: parent } as unknown as Window);
    expect(seen.map(([who]) => who)).toEqual(wechatShellOrigins.map(() => "parent"));
  });

  it("the bridge page gets the interface's list; a production build leaves out the development server", () => {
    const page = readFileSync(join(process.cwd(), "public", "wechat-oauth-bridge.html"), "utf8");
    const listed = (text: string) => JSON.parse(/var wechatShellOrigins = (\[[^\]]*\]);/.exec(text)![1]!) as string[];
    expect(listed(page)).toEqual([]);
    expect(wechatShellOrigins).toEqual(buildOrigins(__WEB_APP_ORIGIN__, false));
    expect(wechatShellOrigins.slice(1)).toEqual(["app://main", "http://localhost:3001", "http://127.0.0.1:3001"]);
    const release = buildOrigins("https://app.example.com/some/path", true);
    expect(release).toEqual(["https://app.example.com", "app://main"]);
    expect(listed(withShellOrigins(page, release))).toEqual(release);
  });
});

describe("the overlay's history entry", () => {
  function Host({ onBack }: { onBack: () => boolean }) {
    const [open, setOpen] = useState(false);
    useOverlayHistoryEntry(open, () => {
      const keep = onBack();
      if (!keep) setOpen(false);
      return keep;
    });
    return (
      <>
        <button onClick={() => setOpen(true)}>open</button>
        <button onClick={() => setOpen(false)}>close</button>
        <p>{open ? "panel" : "page"}</p>
      </>
    );
  }
  const popped = () => new Promise<void>((resolve) => window.addEventListener("popstate", () => resolve(), { once: true }));

  it("Back closes the overlay and stays on the page; closing it otherwise drops the entry", async () => {
    render(<Host onBack={() => false} />);
    const start = window.history.length;
    const address = window.location.href;
    act(() => screen.getByText("open").click());
    expect(window.history.length).toBe(start + 1);
    expect(window.history.state).toMatchObject({ quilvaneOverlay: true });
    const back = popped();
    window.history.back();
    await act(() => back);
    expect(screen.getByText("page")).toBeTruthy();
    expect(window.location.href).toBe(address);
    expect(window.history.state?.quilvaneOverlay).toBeUndefined();

    act(() => screen.getByText("open").click());
    expect(window.history.state).toMatchObject({ quilvaneOverlay: true });
    const dropped = popped();
    act(() => screen.getByText("close").click());
    await act(() => dropped);
    expect(window.history.state?.quilvaneOverlay).toBeUndefined();
    expect(screen.getByText("page")).toBeTruthy();
  });

  it("a back callback that answers true keeps the overlay and its entry", async () => {
    render(<Host onBack={() => true} />);
    act(() => screen.getByText("open").click());
    const back = popped();
    window.history.back();
    await act(() => back);
    expect(screen.getByText("panel")).toBeTruthy();
    expect(window.history.state).toMatchObject({ quilvaneOverlay: true });
  });
});
