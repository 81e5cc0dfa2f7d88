// @vitest-environment jsdom
// The reading-sync section signed in to the service double over loopback. The double lists no
// reading source; a linked one is answered in the test, as are the source's own calls.
import { create } from "@bufbuild/protobuf";
import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { renderSetting, signedInService } from "../testing/signed-in";

signedInService();
afterEach(() => {
  vi.restoreAllMocks();
});

async function openSection(source?: Record<string, unknown>) {
  const { readingSyncServiceClient } = await import("../../frame/service/session/clients");
  const api = await import("../../frame/service/api");
  const make = (fields: Record<string, unknown>) =>
    create(api.ReadingSourceSchema, { name: "users/1/readingSources/weread", provider: "weread", ...fields });
  if (source)
    vi.spyOn(readingSyncServiceClient, "listReadingSources").mockResolvedValue(
      create(api.ListReadingSourcesResponseSchema, { sources: [make(source)] }),
    );
  await renderSetting("reading-sync");
  return { client: readingSyncServiceClient, make };
}

describe("reading sync", () => {
  it("without a source shows Not linked and a Link button", async () => {
    await openSection();
    expect(await screen.findByText("Not linked")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Link" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Sync now" })).toBeNull();
  });

  it("an expired source offers to rebind", async () => {
    await openSection({ status: "invalid" });
    expect(await screen.findByText("Key expired")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Rebind" })).toBeTruthy();
  });

  it("a paused source resumes by setting its status active", async () => {
    const { client, make } = await openSection({ status: "paused" });
    const resume = vi.spyOn(client, "setReadingSourceStatus").mockResolvedValue(make({ status: "active" }));
    await act(async () => void fireEvent.click(await screen.findByRole("button", { name: "Resume syncing" })));
    expect(resume).toHaveBeenCalledWith({ name: "users/1/readingSources/weread", status: "active" });
    expect(await screen.findByRole("button", { name: "Sync now" })).toBeTruthy();
  });

  it("a failed auto-sync change shows its text and the switch goes back", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { client } = await openSection({
      status: "active",
      autoSync: false,
      lastSyncTime: { seconds: BigInt(Math.floor(Date.now() / 1000)) },
    });
    expect(await screen.findByText(/^Synced \d/)).toBeTruthy();
    vi.spyOn(client, "setReadingSourceAutoSync").mockRejectedValue(new Error("boom"));
    const toggle = screen.getByRole("switch", { name: "Sync automatically" });
    await act(async () => void fireEvent.click(toggle));
    expect(await screen.findByText("Couldn't save the auto-sync setting. Try again later.")).toBeTruthy();
    await waitFor(() => expect(toggle.getAttribute("aria-checked")).toBe("false"));
  });

  it("unbinding asks first, then shows Unbound", async () => {
    const { client } = await openSection({ status: "active" });
    const unbind = vi.spyOn(client, "unbindReadingSource").mockResolvedValue(create((await import("@bufbuild/protobuf/wkt")).EmptySchema));
    fireEvent.click(await screen.findByRole("button", { name: "Unbind" }));
    expect(screen.getByRole("dialog", { name: "Unbind WeRead?" })).toBeTruthy();
    await act(async () => void fireEvent.click(screen.getAllByRole("button", { name: "Unbind" }).at(-1)!));
    expect(unbind).toHaveBeenCalledWith({ name: "users/1/readingSources/weread" });
    expect(await screen.findByText("Unbound")).toBeTruthy();
  });
});
