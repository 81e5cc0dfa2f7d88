// Every page module of the interface, each loaded on demand the first time its route renders.
// A page whose area has not been built yet is a placeholder showing its title.
import { lazy, type ComponentType } from "react";
import { areasRegistered } from "../boot/areas";
import { placeholderPage } from "./Placeholder";

/** A page module from an area's index: the named export becomes the lazily loaded page, once the areas have filled the slots. */
const page = (load: () => Promise<ComponentType>) =>
  lazy(async () => {
    await areasRegistered();
    return { default: await load() };
  });

// Layouts and the pages of the other windows.
export const RootLayout = page(() => import("../layout").then((m) => m.RootLayout));
export const MainLayout = page(() => import("../layout").then((m) => m.MainLayout));
export const QuickMemo = page(() => import("../../notes/windows").then((m) => m.QuickMemo));
export const NoteWindow = page(() => import("../../notes/windows").then((m) => m.NoteWindow));

// Memo lists and memo details.
export const Home = page(() => import("../../notes/screens").then((m) => m.Home));
export const Archived = page(() => import("../../notes/screens").then((m) => m.Archived));
export const UserProfile = placeholderPage("common.profile", "Profile");
export const MemoDetail = page(() => import("../../notes/screens").then((m) => m.MemoDetail));

// Sign-in and accounts.
/** The sign-in page comes with the entry, not on demand. */
export { SignInRoute as SignIn } from "../../sign-in/SignInRoute";
export const AdminSignIn = page(() => import("../../sign-in").then((m) => m.AdminSignIn));
export const SignUp = page(() => import("../../sign-in").then((m) => m.SignUp));
export const AuthCallback = page(() => import("../../sign-in").then((m) => m.AuthCallback));
export const AppleCallback = page(() => import("../../sign-in").then((m) => m.AppleCallback));
export const WeChatBindCallback = page(() => import("../../sign-in").then((m) => m.WeChatBindCallback));
export const WeChatMPBindCallback = page(() => import("../../sign-in").then((m) => m.WeChatMPBindCallback));
export const WeChatLoginCallback = page(() => import("../../sign-in").then((m) => m.WeChatLoginCallback));
export const AccountDeletionPending = page(() => import("../../settings").then((m) => m.AccountDeletionPending));
export const WeChatMPBind = page(() => import("../../sign-in").then((m) => m.WeChatMPBind));

// Settings and the user's own pages.
export const Setting = page(() => import("../../settings").then((m) => m.Setting));
export const MePage = page(() => import("../../settings").then((m) => m.MePage));
export const StatsPage = page(() => import("../../settings").then((m) => m.StatsPage));

// Review, to-dos, reading, attachments, inbox.
export const RandomReview = placeholderPage("random-review.title", "Random review");
export const RandomWalk = placeholderPage("random-walk.title", "Random walk");
export const ReviewHistory = placeholderPage("random-review.history", "Review history");
export const WeeklyInsightPage = placeholderPage("insight.title", "Insight");
export const Todo = page(() => import("../../todo").then((m) => m.TodoPage));
export const TodoStatsPage = page(() => import("../../todo").then((m) => m.TodoStatsPage));
export const WeRead = placeholderPage("weread-workspace.title", "Reading");
export const BookDetailView = placeholderPage("weread-workspace.title", "Reading");
export const BookOverviewPage = placeholderPage("weread-workspace.title", "Reading");
export const BookCardsView = placeholderPage("weread-workspace.title", "Reading");
export const BookInsightsView = placeholderPage("weread-workspace.title", "Reading");
export const BookRelationsView = placeholderPage("weread-workspace.title", "Reading");
export const BookChangesView = placeholderPage("weread-workspace.title", "Reading");
export const WeChatAssistant = page(() => import("../../settings").then((m) => m.WeChatAssistant));
export const Attachments = placeholderPage("common.attachments", "Attachments");
export const Inboxes = page(() => import("../../settings").then((m) => m.Inboxes));
