// Query keys of the user queries, from the general to the particular.

export const userKeys = {
  all: ["users"] as const,
  details: () => [...userKeys.all, "detail"] as const,
  detail: (name: string) => [...userKeys.details(), name] as const,
  stats: () => [...userKeys.all, "stats"] as const,
  userStats: (name: string) => [...userKeys.stats(), name] as const,
  currentUser: () => [...userKeys.all, "current"] as const,
  shortcuts: () => [...userKeys.all, "shortcuts"] as const,
  notifications: (name?: string) => [...userKeys.all, "notifications", name || "unknown"] as const,
  byNames: (names: readonly string[]) => [...userKeys.all, "byNames", ...[...names].sort()] as const,
  /** The user settings of one parent; invalidated as a group under `settingsAll`. */
  settings: (parent: string) => [...userKeys.all, "settings", parent] as const,
  settingsAll: () => [...userKeys.all, "settings"] as const,
};
