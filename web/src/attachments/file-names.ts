// File names of uploads made unique against the names the service already holds: "a.png" becomes
// "a (2).png", "a (3).png" and so on.
import { pipeline } from "./pipeline-deps";

const SERVER_NAME_LIMIT = 200;

/** The extension starts at the last "."; a name without one, or whose only "." leads, has none. */
export function splitFileName(name: string): { base: string; extension: string } {
  const dot = name.lastIndexOf(".");
  return dot > 0 ? { base: name.slice(0, dot), extension: name.slice(dot) } : { base: name, extension: "" };
}

/** The first of "base (2).ext", "base (3).ext", … that is not taken. */
export function nextNumberedName(base: string, extension: string, taken: ReadonlySet<string>): string {
  for (let n = 2; ; n += 1) {
    const name = `${base} (${n})${extension}`;
    if (!taken.has(name)) return name;
  }
}

/** The name itself when it is free, else the next numbered one. */
export function pickFreeName(name: string, taken: ReadonlySet<string>): string {
  if (!taken.has(name)) return name;
  const { base, extension } = splitFileName(name);
  return nextNumberedName(base, extension, taken);
}

/** The service's file names that contain the name's base; none when the query fails. */
export async function findTakenServerNames(name: string): Promise<Set<string>> {
  const { base } = splitFileName(name);
  try {
    const answer = await pipeline().attachments.listAttachments({
      filter: `filename.contains(${JSON.stringify(base)})`,
      pageSize: SERVER_NAME_LIMIT,
    });
    return new Set(answer.attachments.map((a) => a.filename));
  } catch (error) {
    console.warn("[attachment] 服务端命名去重查询失败，保留原名", error);
    return new Set();
  }
}
