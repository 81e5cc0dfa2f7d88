// The query keys of the to-do collection's service data: transient tasks per local date, the user's
// lists and the list links of a set of rarid.
export const transientTaskKeys = {
  all: ["transient-tasks"] as const,
  day: (localDate: string) => [...transientTaskKeys.all, localDate] as const,
};

export const todoListKeys = {
  all: ["todo-lists"] as const,
  lists: () => [...todoListKeys.all, "lists"] as const,
  allLinks: () => [...todoListKeys.all, "links"] as const,
  /** `names`: the distinct memo names, sorted and joined with "|". */
  links: (names: string) => [...todoListKeys.allLinks(), names] as const,
};

/** The key text of a set of memo names: distinct, sorted, joined with "|". */
export const linkNamesKey = (names: readonly string[]): string => [...new Set(names)].sort().join("|");
