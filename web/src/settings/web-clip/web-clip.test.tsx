// @vitest-environment jsdom
// The web-clip section signed in to the service double over loopback.
import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { renderSetting, signedInService } from "../testing/signed-in";

const service = signedInService();

async function openSection() {
  await renderSetting("web-clip");
  expect(await screen.findByText("No browser connected yet")).toBeTruthy();
}

async function typeAndConnect(code: string) {
  fireEvent.change(screen.getByRole("textbox", { name: "8-character code" }), { target: { value: code } });
  await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Connect" })));
}

describe("web clip", () => {
  it("a code typed in lower case with blanks is sent trimmed and upper-cased; the new browser was never used", async () => {
    await openSection();
    await typeAndConnect("  ab12cd34 ");
    expect(await screen.findByText("Browser connected")).toBeTruthy();
    expect(await screen.findByText("Browser AB")).toBeTruthy();
    expect(screen.getByText("Not used yet")).toBeTruthy();
    expect((screen.getByRole("textbox") as HTMLInputElement).value).toBe("");
  });

  it("a code of the wrong length is still sent and the refusal shows the pair-failure text", async () => {
    await openSection();
    await typeAndConnect("abc");
    expect(await screen.findByText("Could not pair. Check the code and try again.")).toBeTruthy();
  });

  it("an empty code keeps Connect disabled", async () => {
    await openSection();
    fireEvent.change(screen.getByRole("textbox"), { target: { value: "   " } });
    expect(screen.getByRole("button", { name: "Connect" }).hasAttribute("disabled")).toBe(true);
  });

  it("a second Disconnect while the first runs does nothing", async () => {
    await openSection();
    await typeAndConnect("AAAAAAAA");
    await screen.findByText("Browser AA");
    await typeAndConnect("BBBBBBBB");
    await screen.findByText("Browser BB");
    const { listClipBrowsers } = await import("./clip-browsers");
    const [first, second] = await listClipBrowsers();
    await service.fail({ path: `/api/v1/clip-browsers/${first.id}`, delayMs: 400 });
    const buttons = screen.getAllByRole("button", { name: "Disconnect" });
    fireEvent.click(buttons[0]);
    fireEvent.click(buttons[1]);
    expect(await screen.findByText("Browser disconnected")).toBeTruthy();
    await waitFor(() => expect(screen.getAllByRole("button", { name: "Disconnect" })).toHaveLength(1));
    expect((await listClipBrowsers()).map((b) => b.id)).toEqual([second.id]);
  });
});
