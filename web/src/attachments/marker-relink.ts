// Memo contents brought from attachments' local names to their service names: for what the sync sends,
// for the mirror's rows after an upload, and for the editors that have such a memo open.
import { collectMarkerNames, hasAttachmentMarkers, relinkAttachmentMarkers, serverNamesForLocalNames } from "../notes";

export interface NamePair {
  localName: string;
  remoteName: string;
}

export type RelinkListener = (memoName: string, pairs: readonly NamePair[]) => void;

/** Every name the markers refer to, mapped to the name it carries now, and the pairs that differ. */
export async function resolveMarkerNames(content: string): Promise<{ pairs: NamePair[]; map: Map<string, string> }> {
  const names = collectMarkerNames(content);
  const map = await serverNamesForLocalNames(names);
  const pairs = names.flatMap((name) => {
    const target = map.get(name) ?? name;
    return target === name ? [] : [{ localName: name, remoteName: target }];
  });
  return { pairs, map };
}

export const rewriteMarkerNames = relinkAttachmentMarkers;

/** The content as the service should see it: local names replaced by service names. */
export async function relinkContentForServer(content: string): Promise<string> {
  if (!hasAttachmentMarkers(content)) return content;
  const { pairs, map } = await resolveMarkerNames(content);
  return pairs.length === 0 ? content : rewriteMarkerNames(content, map).content;
}

const listeners = new Set<RelinkListener>();

export function subscribeMarkerRelink(listener: RelinkListener): () => void {
  listeners.add(listener);
  return () => void listeners.delete(listener);
}

export function notifyMarkerRelink(memoName: string, pairs: readonly NamePair[]): void {
  for (const listener of listeners) {
    try {
      listener(memoName, pairs);
    } catch (error) {
      console.warn("[inline-image] 改写订阅者抛错", error);
    }
  }
}
