// @vitest-environment jsdom
// The Import & Export section signed in to the service double over loopback.
import { File as NodeFile } from "node:buffer";
import { existsSync } from "node:fs";
import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { testUsers } from "../../../../tests/service/harness.mjs";
import { base64ToBytes } from "../../frame/native/base64";
import { installFakeShell } from "../../frame/testing/fake-shell";
import { renderSetting, signedInService } from "../testing/signed-in";

const service = signedInService();
beforeEach(async () => {
  const nodeForm = await new Response(new URLSearchParams("a=1")).formData();
  vi.stubGlobal("FormData", nodeForm.constructor);
});

async function openSection() {
  await renderSetting("data-export");
}

async function pick(plan: unknown, name = "export.zip") {
  const input = document.querySelector<HTMLInputElement>('input[type="file"]')!;
  const file = new NodeFile([JSON.stringify(plan)], name, { type: "application/zip" });
  await act(async () => void fireEvent.change(input, { target: { files: [file] } }));
}

describe("import sources", () => {
  it("each is a row of the group's card with a mark the program serves", async () => {
    await openSection();
    const obsidian = await screen.findByRole("button", { name: "Obsidian" });
    const rows = [...obsidian.parentElement!.querySelectorAll<HTMLButtonElement>("button.setting-row")];
    expect(rows.map((r) => r.textContent?.replace("›", "").trim())).toEqual([
      "Obsidian",
      "Typora",
      "SiYuan",
      "Bear",
      "flomo",
      "Evernote",
      "Markdown",
    ]);
    const missing = rows
      .map((r) => r.querySelector("img")?.getAttribute("src") ?? "no picture")
      .filter((src) => !existsSync(`${process.cwd()}/public${src}`));
    expect(missing).toEqual([]);
  });
});

describe("import dialog", () => {
  it("a wrong extension is refused without a request", async () => {
    await openSection();
    fireEvent.click(await screen.findByRole("button", { name: "Obsidian" }));
    await pick({ notes: 1 }, "notes.md");
    expect(screen.getByRole("alert").textContent).toBe("Choose a .zip archive.");
    const { latestImportJob } = await import("./import-api");
    expect(await latestImportJob()).toBeNull();
  });

  it("runs precheck, import and done, and the section's line follows", async () => {
    await openSection();
    fireEvent.click(await screen.findByRole("button", { name: "Evernote" }));
    await pick({ notes: 2, cards: 5, tags: 1, unsupported: ["a.pdf"] }, "MY.ENEX");
    expect(await screen.findByText("2 notes become 5 cards")).toBeTruthy();
    expect(screen.getByText("No duplicate cards")).toBeTruthy();
    expect(screen.getByText("1 file will not be imported")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Import 5 cards" }));
    expect(await screen.findByText("Writing cards")).toBeTruthy();
    expect(
      await screen.findByText("5 cards were added to Notes, ordered by their original dates.", undefined, { timeout: 5_000 }),
    ).toBeTruthy();
    expect(screen.getByText(/^Last: 2 notes · /)).toBeTruthy();
  });

  it("one note that becomes several cards is counted in the singular", async () => {
    await openSection();
    fireEvent.click(await screen.findByRole("button", { name: "Evernote" }));
    await pick({ notes: 1, cards: 3 }, "MY.ENEX");
    expect(await screen.findByText("1 note becomes 3 cards")).toBeTruthy();
  });

  it("the quota step shows the space needed and what is left, not below 0", async () => {
    await openSection();
    fireEvent.click(await screen.findByRole("button", { name: "flomo" }));
    const startFail = { status: 413, code: "storage_quota_exceeded", message: "quota", usedBytes: 9_000_000, limitBytes: 5_242_880 };
    await pick({ notes: 1, images: 2, attachmentBytes: 3_145_728, startFail });
    fireEvent.click(await screen.findByRole("button", { name: "Import 1 card" }));
    expect(await screen.findByText("This export needs 3 MB of attachments, and 0 MB is available.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Import text only" }));
    expect(await screen.findByText("Writing cards")).toBeTruthy();
  });

  it("an unrecognised archive shows the invalid step with the source's help", async () => {
    await openSection();
    fireEvent.click(await screen.findByRole("button", { name: "Bear" }));
    await pick({ fail: { status: 422, code: "unrecognized_archive", message: "no" } });
    expect(await screen.findByRole("heading", { name: "This file is not a Bear export" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Choose another file" }));
    expect(screen.getByText("One file, up to 2 GB")).toBeTruthy();
  });

  it("reopening while a job of another source runs shows that job", async () => {
    const api = await import("./import-api");
    const job = await api.uploadImportArchive("typora", new NodeFile([JSON.stringify({ notes: 3 })], "t.zip") as unknown as File);
    await api.startImportJob(job.id, { keepCreatedTs: true, skipAttachments: false });
    vi.spyOn(api, "readImportJob").mockRejectedValue(new Error("offline"));
    await openSection();
    fireEvent.click(await screen.findByRole("button", { name: "Importing 0 / 3" }));
    expect(await screen.findByRole("heading", { name: "Importing from Typora" })).toBeTruthy();
  });
});

describe("export", () => {
  it("10,000 rarid are saved to the file picked in the save dialog", async () => {
    const rarid = Array.from({ length: 10_000 }, (_, i) => ({ creator: testUsers.alice.username, content: `memo ${i}` }));
    await service.seed({ rarid });
    let written: Uint8Array | undefined;
    const shell = installFakeShell({
      answers: {
        "plugin:path|resolve_directory": "/home/a/Downloads",
        "plugin:dialog|save": ({ options }: Record<string, unknown>) => `${(options as { defaultPath: string }).defaultPath}`,
        "plugin:fs|write_file": ({ data }: Record<string, unknown>) => ((written = base64ToBytes(data as string)), null),
      },
    });
    try {
      const { downloadExport } = await import("./export-download");
      const { serviceAccess } = await import("../../frame/session");
      const at = new Date(2026, 0, 2, 3, 4, 5);
      const result = await downloadExport("rarid", { ...serviceAccess, fetch: (url, init) => fetch(url, init) }, at);
      expect(result).toBe("saved-to-file");
      const save = shell.calls.find((c) => c.cmd === "plugin:dialog|save")!.args.options;
      expect(save).toEqual({
        defaultPath: "/home/a/Downloads/quilvane-export-20260102-030405.zip",
        filters: [{ name: "ZIP", extensions: ["zip"] }],
      });
      const text = new TextDecoder().decode(written);
      expect(text.match(/^# rarid\//gm)?.length).toBeGreaterThanOrEqual(10_000);
      expect(text).toContain("memo 9999");
    } finally {
      shell.remove();
    }
  });

  it("a failed download shows the fallback text and frees the buttons", async () => {
    await openSection();
    vi.spyOn(console, "error").mockImplementation(() => {});
    await service.fail({ path: "/api/v1/export/full", status: 500 });
    fireEvent.click(await screen.findByRole("button", { name: "Full backup (with attachments)" }));
    expect(await screen.findByText("Download failed, please try again")).toBeTruthy();
    await waitFor(() => expect(screen.getByRole("button", { name: "Export all rarid (Markdown)" }).hasAttribute("disabled")).toBe(false));
  });
});
