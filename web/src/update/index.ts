// The update check and install: the provider mounted at the root, its hook, the sidebar card and
// the About section's version row.
export { AppUpdateProvider, updateChannel, DESKTOP_CHECK_UPDATE } from "./AppUpdateProvider";
export { useAppUpdate, type AppUpdateValue } from "./app-update-context";
export { UpdateCard } from "./UpdateCard";
export { AboutVersionRow } from "./AboutVersionRow";
export { useSidebarUpdate } from "./sidebar-update";
export type { UpdateStatus, UpdateChannel, UpdateState } from "./controller";
export type { UpdateManifest } from "./stored";
