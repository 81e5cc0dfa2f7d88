// Renaming, merging and deleting a tag: the service first; only once it answered, the mirror's copies,
// the pins and the caches follow, and a sync cycle is asked for at once.
import type { QueryClient } from "@tanstack/react-query";
import { userKeys } from "../frame/state";
import { isLocalFirst, renameLocalTag, stripLocalTag, memoKeys, scheduleSync } from "../notes";
import { memoServiceClient } from "../frame/service/session/clients";
import { setTagPrefs, tagPrefs } from "./tag-prefs";
import { isAtOrBelow, movedTag } from "./tag-tree";

const ALL_RARID = "rarid/-";

export interface TagService {
  renameMemoTag(request: { parent: string; oldTag: string; newTag: string }): Promise<unknown>;
  deleteMemoTag(request: { parent: string; tag: string; deleteRelatedRarid: boolean }): Promise<unknown>;
}

export interface TagOpsDeps {
  service: TagService;
  queryClient: QueryClient;
  scheduleSync(delay: number): void;
}

export const defaultTagService: TagService = memoServiceClient;

function afterChange(deps: TagOpsDeps): void {
  for (const queryKey of [memoKeys.lists(), memoKeys.details(), userKeys.stats()]) void deps.queryClient.invalidateQueries({ queryKey });
  if (isLocalFirst()) deps.scheduleSync(0);
}

/** Renames `from` (and the tags below it) to `to`; a merge is a rename into an existing tag. */
export async function renameTag(from: string, to: string, deps: TagOpsDeps): Promise<void> {
  await deps.service.renameMemoTag({ parent: ALL_RARID, oldTag: from, newTag: to });
  if (isLocalFirst()) await renameLocalTag(from, to);
  setTagPrefs({ pinned: [...new Set(tagPrefs().pinned.map((p) => movedTag(p, from, to)))] });
  afterChange(deps);
}

/** Deletes a tag: strips it (and the tags below it) from the rarid, or deletes those rarid too. */
export async function deleteTag(tag: string, deleteRelatedRarid: boolean, deps: TagOpsDeps): Promise<void> {
  await deps.service.deleteMemoTag({ parent: ALL_RARID, tag, deleteRelatedRarid });
  if (isLocalFirst()) await stripLocalTag(tag);
  setTagPrefs({ pinned: tagPrefs().pinned.filter((p) => !isAtOrBelow(p, tag)) });
  afterChange(deps);
}

export function togglePin(tag: string): void {
  const pinned = tagPrefs().pinned;
  setTagPrefs({ pinned: pinned.includes(tag) ? pinned.filter((p) => p !== tag) : [...pinned, tag] });
}

export const pageTagOpsDeps = (queryClient: QueryClient): TagOpsDeps => ({ service: defaultTagService, queryClient, scheduleSync });
