// Route constants and the route groups other screens test against.

export const ROUTES = {
  ROOT: "/",
  ATTACHMENTS: "/attachments",
  INBOX: "/inbox",
  INSIGHT: "/insight",
  LEGACY_WEEKLY_REPORT: "/weekly-report",
  RANDOM_REVIEW: "/random-review",
  RANDOM_WALK: "/random-walk",
  REVIEW_HISTORY: "/random-review/history",
  TODO: "/todo",
  TODO_STATS: "/todo/stats",
  ARCHIVED: "/archived",
  SETTING: "/setting",
  EXPLORE: "/explore",
  AUTH: "/auth",
  ME: "/me",
  STATS: "/stats",
  BOARD: "/board/:uid",
  ACCOUNT_DELETION_PENDING: "/account-deletion-pending",
  WEREAD: "/weread",
  WEREAD_BOOK: "/weread/book/:bookId",
  WEREAD_BOOK_CARDS: "/weread/book/:bookId/cards",
  WEREAD_BOOK_INSIGHTS: "/weread/book/:bookId/insights",
  WEREAD_BOOK_RELATIONS: "/weread/book/:bookId/relations",
  WEREAD_BOOK_CHANGES: "/weread/book/:bookId/changes",
  WECHAT_ASSISTANT: "/wechat-assistant",
} as const;

/** The memo lists: the home page, the archive and every user page. */
export const isMemoListRoute = (path: string) => path === ROUTES.ROOT || path === ROUTES.ARCHIVED || path.startsWith("/u/");
export const isTodoRoute = (path: string) => path === ROUTES.TODO || path === ROUTES.TODO_STATS;
/** "/auth" and everything below it. */
export const isAuthRoute = (path: string) => path === ROUTES.AUTH || path.startsWith(`${ROUTES.AUTH}/`);
