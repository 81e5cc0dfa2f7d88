// The route tree of every window: the quick-memo and note-window pages outside the root element,
// the main interface below it.
import { Navigate, type RouteObject } from "react-router";
import { ROUTES } from "../../kit/routes";
import { App } from "./App";
import { RequireActiveAccount, RequireSignIn } from "./guards";
import { LazyPage } from "./LazyPage";
import { MemoDetailRedirect } from "./MemoDetailRedirect";
import { NotFound } from "./NotFound";
import * as P from "./pages";
import { PermissionDenied } from "./PermissionDenied";
import { WindowPage } from "./WindowPage";
import "./router.css";

const redirect = (to: string) => <Navigate to={to} replace />;
const lazyPage = (page: Parameters<typeof LazyPage>[0]["page"], quiet = false) => <LazyPage page={page} quiet={quiet} />;

const AUTH_CHILDREN: RouteObject[] = [
  { path: "admin", element: lazyPage(P.AdminSignIn) },
  { path: "signup", element: lazyPage(P.SignUp) },
  { path: "callback", element: lazyPage(P.AuthCallback) },
  { path: "apple-callback", element: lazyPage(P.AppleCallback) },
  { path: "wechat-bind", element: lazyPage(P.WeChatBindCallback) },
  { path: "wechat-mp-bind", element: lazyPage(P.WeChatMPBindCallback) },
  { path: "wechat-login", element: lazyPage(P.WeChatLoginCallback) },
];

const MEMO_LIST_CHILDREN: RouteObject[] = [
  { index: true, element: lazyPage(P.Home, true) },
  { path: ROUTES.RANDOM_REVIEW, element: lazyPage(P.RandomReview) },
  { path: ROUTES.RANDOM_WALK, element: lazyPage(P.RandomWalk) },
  { path: ROUTES.REVIEW_HISTORY, element: lazyPage(P.ReviewHistory) },
  { path: ROUTES.ARCHIVED, element: lazyPage(P.Archived) },
  { path: "u/:username", element: lazyPage(P.UserProfile) },
  { path: ROUTES.EXPLORE, element: redirect(ROUTES.RANDOM_REVIEW) },
];

const SIGNED_IN_CHILDREN: RouteObject[] = [
  { element: lazyPage(P.MainLayout, true), children: MEMO_LIST_CHILDREN },
  { path: ROUTES.ATTACHMENTS, element: lazyPage(P.Attachments) },
  { path: ROUTES.INBOX, element: lazyPage(P.Inboxes) },
  { path: ROUTES.INSIGHT, element: lazyPage(P.WeeklyInsightPage) },
  { path: ROUTES.TODO, element: lazyPage(P.Todo) },
  { path: ROUTES.TODO_STATS, element: lazyPage(P.TodoStatsPage) },
  { path: ROUTES.LEGACY_WEEKLY_REPORT, element: redirect(ROUTES.INSIGHT) },
  { path: ROUTES.SETTING, element: lazyPage(P.Setting) },
  { path: ROUTES.ME, element: lazyPage(P.MePage) },
  { path: ROUTES.STATS, element: lazyPage(P.StatsPage) },
  { path: ROUTES.WEREAD, element: lazyPage(P.WeRead) },
  {
    path: ROUTES.WEREAD_BOOK,
    element: lazyPage(P.BookDetailView),
    children: [
      { index: true, element: lazyPage(P.BookOverviewPage) },
      { path: "cards", element: lazyPage(P.BookCardsView) },
      { path: "insights", element: lazyPage(P.BookInsightsView) },
      { path: "relations", element: lazyPage(P.BookRelationsView) },
      { path: "changes", element: lazyPage(P.BookChangesView) },
    ],
  },
  { path: "wechat/mp/bind", element: lazyPage(P.WeChatMPBind) },
  { path: ROUTES.WECHAT_ASSISTANT, element: lazyPage(P.WeChatAssistant) },
  { path: "rarid/:uid", element: lazyPage(P.MemoDetail) },
  { path: "m/:uid", element: <MemoDetailRedirect /> },
];

export const APP_ROUTES: RouteObject[] = [
  { path: "/quick-memo", element: <WindowPage page={P.QuickMemo} /> },
  { path: "/note-window/:uid", element: <WindowPage page={P.NoteWindow} /> },
  { path: ROUTES.BOARD, element: redirect(ROUTES.ROOT) },
  { path: ROUTES.ACCOUNT_DELETION_PENDING, element: lazyPage(P.AccountDeletionPending) },
  { path: "/sign-in", element: redirect(ROUTES.AUTH) },
  {
    path: ROUTES.ROOT,
    element: <App />,
    children: [
      { path: ROUTES.AUTH, element: <P.SignIn />, children: AUTH_CHILDREN },
      {
        element: <RequireSignIn />,
        children: [{ element: <RequireActiveAccount />, children: SIGNED_IN_CHILDREN }],
      },
      { path: "403", element: <PermissionDenied /> },
      { path: "404", element: <NotFound /> },
      { path: "*", element: <NotFound /> },
    ],
  },
];
