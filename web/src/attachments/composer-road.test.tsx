// @vitest-environment jsdom
// The composer's save with the attachment pipeline in its slot, against the service double.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { File as NodeFile } from "node:buffer";
import { createRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { serviceMemo } from "../notes/local/test-fixtures";
import "../notes/editor/layout-stubs.test-support";
import {
  configureLocalMirror,
  memoServiceCalls,
  MemoComposer,
  storeMemoLocally,
  type ComposerHandle,
  type MemoComposerProps,
} from "../notes";
import { flushEditors } from "../frame/platform";
import { registerAttachments } from "./register";
import { alice, setUpPipelineDouble } from "./service-double.test-support";

const double = setUpPipelineDouble();

beforeEach(() => {
  localStorage.clear();
  configureLocalMirror({ service: memoServiceCalls(double.clients.memoServiceClient) });
  registerAttachments();
});
afterEach(async () => {
  cleanup();
  await flushEditors(1000);
});

// jsdom's files cannot be read; Node's can, as the shell's web view reads them.
const bytesFile = () => new NodeFile(["plain words"], "notes.txt", { type: "text/plain" }) as unknown as File;

/** Writes `text` with one file added in a composer (of `memo` when given) and saves. */
async function saveWithFile(text: string, memo?: MemoComposerProps["memo"]) {
  const ref = createRef<ComposerHandle>();
  const view = render(
    <QueryClientProvider client={new QueryClient()}>
      <MemoComposer cacheKey="home-memo-editor" tags={[]} memoLinks={[]} memo={memo} composerRef={ref} />
    </QueryClientProvider>,
  );
  act(() => ref.current!.setContent(text));
  act(() => ref.current!.addLocalFile(bytesFile()));
  expect(screen.getByText("notes.txt")).toBeTruthy();
  await act(async () => void fireEvent.click(view.container.querySelector(".memo-composer-save")!));
  // The save is over when the composer gives its file up.
  await vi.waitFor(() => expect(screen.queryByText("notes.txt")).toBeNull(), { timeout: 20_000 });
}

const attachmentRows = () =>
  double.mirror.db.prepare("SELECT memo_name, filename, size, local_path, sync_status FROM attachment ORDER BY filename").all() as {
    memo_name: string;
    filename: string;
    size: number;
    local_path: string | null;
    sync_status: string;
  }[];
const memoRows = () => double.mirror.db.prepare("SELECT name, content, sync_status FROM memo").all();
const serviceAttachments = async () => (await double.clients.attachmentServiceClient.listAttachments({})).attachments;

describe("the composer's attachment road", () => {
  it("online, a new memo's file is uploaded and the memo created on the service with its record", async () => {
    await saveWithFile("with a file");
    const [uploaded] = await serviceAttachments();
    expect(uploaded).toMatchObject({ filename: "notes.txt", size: 11n });
    const [mirrored] = memoRows() as { name: string }[];
    expect(mirrored).toMatchObject({ content: "with a file", sync_status: "synced" });
    const created = await double.clients.memoServiceClient.getMemo({ name: mirrored?.name ?? "" });
    expect(created.content).toBe("with a file");
    expect(created.attachments.map((a) => a.name)).toEqual([uploaded?.name]);
    expect(attachmentRows().filter((r) => r.sync_status !== "synced")).toEqual([]);
  });

  it("offline, a new memo is created locally and its file staged for the sync, with nothing sent", async () => {
    double.mirror.state.online = false;
    await saveWithFile("written offline");
    const [memo] = memoRows() as { name: string }[];
    expect(memo).toMatchObject({ content: "written offline", sync_status: "pending_create" });
    const [row] = attachmentRows();
    expect(row).toMatchObject({ memo_name: memo?.name, filename: "notes.txt", size: 11, sync_status: "pending_create" });
    expect(double.mirror.files.stored.get(row?.local_path ?? "")).toBe(btoa("plain words"));
    expect(await serviceAttachments()).toEqual([]);
  });

  it("online, an edited memo whose upload is refused saves its text locally and stages the file", async () => {
    await storeMemoLocally(serviceMemo("kept", { creator: alice, content: "old text", attachments: [] }));
    await double.service.fail({ path: "/lumbrel.api.v1.AttachmentService/CreateAttachment", code: "unavailable" });
    await saveWithFile("old text, edited", { name: "rarid/kept", content: "old text", attachments: [] });
    expect(memoRows()).toEqual([{ name: "rarid/kept", content: "old text, edited", sync_status: "dirty" }]);
    expect(attachmentRows()).toMatchObject([{ memo_name: "rarid/kept", filename: "notes.txt", sync_status: "pending_create" }]);
    expect(await serviceAttachments()).toEqual([]);
  });
});
