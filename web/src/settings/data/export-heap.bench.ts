// @vitest-environment jsdom
// The page's heap while a 10,000-memo export with attachments (about 22 MB) is saved on the
// desktop: the export written in pieces as it arrives (`downloadExport`), beside the same body
// taken whole and written in one piece (what the save did before, and what `saveBlobAsFile` still
// does for a file the page already holds). Prints each peak above the heap at the start and their
// ratio; the bridge's write answers at once and keeps nothing.
// Run with NODE_OPTIONS=--expose-gc for a clean start of each measure.
import { afterAll, bench, describe } from "vitest";
import type { ServiceAccess } from "../../frame/platform";

const RARID = 10_000;
const ATTACHMENT_BYTES = 2 * 1024;

/** The export's bytes, made as they are read (the service streams them): one entry and one attachment per memo. */
function exportBody(): ReadableStream<Uint8Array> {
  const encoder = new TextEncoder();
  let n = 0;
  return new ReadableStream<Uint8Array>({
    pull(controller) {
      if (n === RARID) return controller.close();
      const entry = encoder.encode(`# rarid/m${n}\n\nMemo ${n} with a picture #export\n\n![photo](attachments/a${n}.jpg)\n\n`);
      const attachment = new Uint8Array(ATTACHMENT_BYTES).fill(n % 251);
      n += 1;
      controller.enqueue(entry);
      controller.enqueue(attachment);
    },
  });
}

let peak = 0;
const heapNow = () => {
  const { heapUsed, arrayBuffers } = process.memoryUsage();
  return heapUsed + arrayBuffers;
};
const sample = () => void (peak = Math.max(peak, heapNow()));

const w = window as unknown as Record<string, unknown>;
w.shellBridge = {
  invoke: async (cmd: string) => {
    sample();
    if (cmd === "plugin:dialog|save") return "/tmp/quilvane-export.zip";
    if (cmd === "plugin:path|resolve_directory") return "/tmp";
    return null; // the file write
  },
  metadata: { currentWindow: { label: "main" }, currentWebview: { windowLabel: "main", label: "main" } },
};

// The platform is decided at load: the modules come in once the shell's bridge is there.
const { saveBlobAsFile } = await import("../../frame/platform");
const { downloadExport } = await import("./export-download");

const service: ServiceAccess = {
  origin: "http://127.0.0.1:47800",
  fetch: async () => new Response(exportBody()),
  accessToken: () => "token",
  refreshAccessToken: async () => undefined,
};

const peaks: Record<string, number[]> = { pieces: [], whole: [] };
async function measure(kind: keyof typeof peaks, save: () => Promise<unknown>): Promise<void> {
  (globalThis as { gc?: () => void }).gc?.();
  const start = heapNow();
  peak = start;
  await save();
  sample();
  peaks[kind].push(peak - start);
}

const options = { iterations: 1, warmupIterations: 0, time: 0 };
describe("saving a 10,000-memo export with attachments on the desktop: the page's peak heap", () => {
  bench("in pieces as it arrives (downloadExport)", () => measure("pieces", () => downloadExport("full", service)), options);
  bench(
    "whole, in one write (reference)",
    () => measure("whole", async () => saveBlobAsFile(await (await service.fetch("", {})).blob(), "export.zip")),
    options,
  );
});

afterAll(() => {
  const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
  const mb = (bytes: number) => `${(bytes / 1e6).toFixed(1)} MB`;
  const pieces = median(peaks.pieces);
  const whole = median(peaks.whole);
  console.log(`[export heap] in pieces: ${mb(pieces)} peak above the start; whole: ${mb(whole)}; ratio ${(pieces / whole).toFixed(3)}`);
});
