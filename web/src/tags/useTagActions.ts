// The tag menu's actions as the list uses them: each changes the service first, then the page.
import { useQueryClient } from "@tanstack/react-query";
import { reportError, toast } from "../kit";
import { deleteTag, pageTagOpsDeps, renameTag, togglePin, type TagOpsDeps } from "./tag-ops";
import { normalizeTagPath } from "./tag-tree";
import { useRewriteTagFilters, useSetOnlyTagFilter } from "./useTagFilters";

export interface TagActions {
  /** Renames after normalising the new name; nothing happens when it is empty or unchanged. */
  rename(tag: string, typed: string): Promise<void>;
  merge(tag: string, target: string): Promise<void>;
  remove(tag: string, withRarid: boolean): Promise<void>;
  togglePin(tag: string): void;
}

const fail = (context: string) => (error: unknown) => reportError(error, toast.error, { context });

export function useTagActions(deps?: TagOpsDeps): TagActions {
  const queryClient = useQueryClient();
  const ops = deps ?? pageTagOpsDeps(queryClient);
  const rewriteFilters = useRewriteTagFilters();
  const setOnly = useSetOnlyTagFilter();
  return {
    rename: async (tag, typed) => {
      const to = normalizeTagPath(typed);
      if (!to || to === tag) return;
      await renameTag(tag, to, ops).then(() => setOnly(to), fail("[tag] rename"));
    },
    merge: async (tag, target) => {
      await renameTag(tag, target, ops).then(() => rewriteFilters(tag, target), fail("[tag] merge"));
    },
    remove: async (tag, withRarid) => {
      await deleteTag(tag, withRarid, ops).then(() => rewriteFilters(tag), fail("[tag] delete"));
    },
    togglePin,
  };
}
