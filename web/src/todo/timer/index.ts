// The focus timer: the device's one running record, the page's hook and the controls that show it.
export * from "./run-session";
export { useRunSession, type RunSessionControls } from "./use-run-session";
export { useRunElapsed } from "./use-run-clock";
export { usePageRun, type PageRun } from "./use-page-run";
export { TaskRunControl, type TaskRunControlProps } from "./TaskRunControl";
export { RunBar } from "./RunBar";
