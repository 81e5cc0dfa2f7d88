// @vitest-environment jsdom
// The composer's save with the attachment pipeline in its slot, against the service double.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { File as NodeFile } from "node:buffer";
import { createRef } from "react";
import { afterEach, beforeEach, describe, expect, it, test, vi } from "vitest";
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
const fileOf = (name: string, type: string) => new NodeFile(["plain words"], name, { type }) as unknown as File;
const bytesFile = () => fileOf("notes.txt", "text/plain");

/** Writes `text` with one file added in a composer (of `memo` when given) and saves. */
async function saveWithFile(text: string, memo?: MemoComposerProps["memo"], file = bytesFile()) {
  // A new memo's composer gives its file up; an edited memo's lists it among the memo's own.
  const saved = memo
    ? () => expect(memoRows()).toMatchObject([{ content: expect.stringContaining(text) as string, sync_status: "dirty" }])
    : () => expect(screen.queryByText(file.name)).toBeNull();
  const ref = createRef<ComposerHandle>();
  const view = render(
    <QueryClientProvider client={new QueryClient()}>
      <MemoComposer cacheKey="home-memo-editor" tags={[]} memoLinks={[]} memo={memo} composerRef={ref} />
    </QueryClientProvider>,
  );
  act(() => ref.current!.setContent(text));
  act(() => ref.current!.addLocalFile(file));
  expect(screen.getByText(file.name)).toBeTruthy();
  await act(async () => void fireEvent.click(view.container.querySelector(".memo-composer-save")!));
  await vi.waitFor(saved, { timeout: 20_000 });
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
    const marked = `with a file\n\n<!--file:${uploaded?.name}-->`;
    expect(mirrored).toMatchObject({ content: marked, sync_status: "synced" });
    const created = await double.clients.memoServiceClient.getMemo({ name: mirrored?.name ?? "" });
    expect(created.content).toBe(marked);
    expect(created.attachments.map((a) => a.name)).toEqual([uploaded?.name]);
    expect(attachmentRows().filter((r) => r.sync_status !== "synced")).toEqual([]);
  });

  test.each([
    ["song.mp3", "audio/mpeg", "audio"],
    ["tune.mid", "audio/midi", "file"],
    ["clip.mp4", "video/mp4", "video"],
    ["shot.png", "image/png", "img"],
    ["blob", "", "img"],
    ["paper.pdf", "application/pdf", "file"],
  ])("online, %s (%j) is marked in the saved text as %s", async (filename, type, kind) => {
    await saveWithFile("a line", undefined, fileOf(filename, type));
    const [uploaded] = await serviceAttachments();
    expect(memoRows()).toMatchObject([{ content: `a line\n\n<!--${kind}:${uploaded?.name}-->` }]);
  });

  it("offline, a new memo is created locally and its file staged for the sync under a marked local name, with nothing sent", async () => {
    double.mirror.state.online = false;
    await saveWithFile("written offline");
    const [memo] = memoRows() as { name: string }[];
    const [local] = double.mirror.db.prepare("SELECT name FROM attachment").all() as { name: string }[];
    expect(memo).toMatchObject({ content: `written offline\n\n<!--file:${local?.name}-->`, sync_status: "pending_create" });
    const [row] = attachmentRows();
    expect(row).toMatchObject({ memo_name: memo?.name, filename: "notes.txt", size: 11, sync_status: "pending_create" });
    expect(double.mirror.files.stored.get(row?.local_path ?? "")).toBe(btoa("plain words"));
    expect(await serviceAttachments()).toEqual([]);
  });

  it("online, an edited memo whose upload is refused saves its text locally and stages the file", async () => {
    await storeMemoLocally(serviceMemo("kept", { creator: alice, content: "old text", attachments: [] }));
    await double.service.fail({ path: "/lumbrel.api.v1.AttachmentService/CreateAttachment", code: "unavailable" });
    await saveWithFile("old text, edited", { name: "rarid/kept", content: "old text", attachments: [] });
    const [local] = double.mirror.db.prepare("SELECT name FROM attachment").all() as { name: string }[];
    expect(memoRows()).toEqual([{ name: "rarid/kept", content: `old text, edited\n\n<!--file:${local?.name}-->`, sync_status: "dirty" }]);
    expect(attachmentRows()).toMatchObject([{ memo_name: "rarid/kept", filename: "notes.txt", sync_status: "pending_create" }]);
    expect(await serviceAttachments()).toEqual([]);
  });

  it("an edited memo lists its attachments; one removed leaves the text with its marker line and its row for deletion", async () => {
    const picture = { name: "attachments/pic", filename: "shot.png", type: "image/png", size: "2048" };
    const paper = { name: "attachments/doc", filename: "paper.pdf", type: "application/pdf", size: "11" };
    const content = "old text\n\n<!--img:attachments/pic-->\n<!--file:attachments/doc-->";
    await storeMemoLocally(serviceMemo("kept", { creator: alice, content, attachments: [picture, paper] }));
    const ref = createRef<ComposerHandle>();
    const view = render(
      <QueryClientProvider client={new QueryClient()}>
        <MemoComposer tags={[]} memoLinks={[]} memo={{ name: "rarid/kept", content, attachments: [picture, paper] }} composerRef={ref} />
      </QueryClientProvider>,
    );
    expect(screen.getByText("shot.png")).toBeTruthy();
    expect(screen.getByText("2.0 KB")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: /paper\.pdf/ }));
    expect(screen.queryByText("paper.pdf")).toBeNull();
    expect(ref.current!.getContent()).toBe("old text\n\n<!--img:attachments/pic-->");
    await act(async () => void fireEvent.click(view.container.querySelector(".memo-composer-save")!));
    await vi.waitFor(() => expect(memoRows()).toMatchObject([{ content: "old text\n\n<!--img:attachments/pic-->" }]));
    const rows = double.mirror.db.prepare("SELECT name, sync_status FROM attachment ORDER BY name").all();
    expect(rows).toEqual([
      { name: "attachments/doc", sync_status: "pending_delete" },
      { name: "attachments/pic", sync_status: "synced" },
    ]);
  });
});
