// Query keys of the memo queries, from the general to the particular.
import type { ListRaridRequest } from "../local";

export const memoKeys = {
  all: ["rarid"] as const,
  lists: () => [...memoKeys.all, "list"] as const,
  list: (request: ListRaridRequest) => [...memoKeys.lists(), request] as const,
  details: () => [...memoKeys.all, "detail"] as const,
  detail: (name: string) => [...memoKeys.details(), name] as const,
  /** Prefix of every memo's comment list. */
  allComments: () => [...memoKeys.all, "comments"] as const,
  comments: (name: string) => [...memoKeys.allComments(), name] as const,
  /** Prefix of every memo's backlinks. */
  allBacklinks: () => [...memoKeys.all, "backlinks"] as const,
  backlinks: (name: string) => [...memoKeys.allBacklinks(), name] as const,
};

/** Prefix of the reading screens' memo queries. */
export const READING_RARID_QUERY_PREFIX = ["reading-rarid"] as const;
