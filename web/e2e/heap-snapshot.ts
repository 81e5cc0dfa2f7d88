// A page's JavaScript heap through the DevTools protocol: its size after a forced collection, and
// a snapshot summed per kind of object (constructor or node name), so two moments can be compared.
import type { CDPSession, Page } from "playwright-core";

export interface HeapKind {
  count: number;
  /** Bytes held by the objects themselves (not what they keep alive). */
  bytes: number;
}

/** Kinds by "type:name", e.g. "object:MemoCard" or "native:Detached HTMLDivElement". */
export type HeapSummary = Map<string, HeapKind>;

export interface HeapProbe {
  /** Used bytes after two forced collections. */
  usedAfterCollection(): Promise<number>;
  /** A snapshot taken after a forced collection, as DevTools saves it (a .heapsnapshot file). */
  snapshot(): Promise<string>;
}

export async function heapProbe(page: Page): Promise<HeapProbe> {
  const cdp: CDPSession = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.enable");
  const collect = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    await cdp.send("HeapProfiler.collectGarbage");
  };
  return {
    async usedAfterCollection() {
      await collect();
      return (await cdp.send("Runtime.getHeapUsage")).usedSize;
    },
    async snapshot() {
      await collect();
      const chunks: string[] = [];
      const onChunk = (e: { chunk: string }) => chunks.push(e.chunk);
      cdp.on("HeapProfiler.addHeapSnapshotChunk", onChunk);
      await cdp.send("HeapProfiler.takeHeapSnapshot", { reportProgress: false });
      cdp.off("HeapProfiler.addHeapSnapshotChunk", onChunk);
      return chunks.join("");
    },
  };
}

interface RawSnapshot {
  snapshot: { meta: { node_fields: string[]; node_types: [string[], ...unknown[]] } };
  nodes: number[];
  strings: string[];
}

/** Sums a V8 heap snapshot per "type:name". */
export function summarise(text: string): HeapSummary {
  const raw = JSON.parse(text) as RawSnapshot;
  const fields = raw.snapshot.meta.node_fields;
  const types = raw.snapshot.meta.node_types[0];
  const [typeAt, nameAt, sizeAt] = ["type", "name", "self_size"].map((f) => fields.indexOf(f));
  const out: HeapSummary = new Map();
  for (let i = 0; i < raw.nodes.length; i += fields.length) {
    const type = types[raw.nodes[i + typeAt]!]!;
    // Strings, code and numbers are named by their contents: only their totals say anything.
    const name = type === "object" || type === "closure" || type === "native" ? raw.strings[raw.nodes[i + nameAt]!]! : "";
    const key = `${type}:${name.slice(0, 80)}`;
    const kind = out.get(key) ?? { count: 0, bytes: 0 };
    kind.count += 1;
    kind.bytes += raw.nodes[i + sizeAt]!;
    out.set(key, kind);
  }
  return out;
}

/** The kinds whose bytes grew most from `before` to `after`, largest first. */
export function growth(before: HeapSummary, after: HeapSummary, top: number): { kind: string; count: number; bytes: number }[] {
  return [...after]
    .map(([kind, a]) => {
      const b = before.get(kind) ?? { count: 0, bytes: 0 };
      return { kind, count: a.count - b.count, bytes: a.bytes - b.bytes };
    })
    .sort((x, y) => y.bytes - x.bytes)
    .slice(0, top);
}
