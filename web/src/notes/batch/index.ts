// Batch actions on selected rarid: the action dock, the selection context it reads, and the batch
// operations (add tags, recycle bin, merge, resume, undo).
export { SelectionDock, type SelectionDockProps } from "./SelectionDock";
export { MemoSelectionContext, useMemoSelection, type MemoSelection, type BatchProgress } from "./selection";
export {
  addTagsToRarid,
  moveToRecycleBin,
  mergeRarid,
  resumeMerge,
  undoMerge,
  remainingSteps,
  MERGE_MAX,
  MERGE_MIN,
  type MergeResult,
  type MergeSession,
  type BatchOutcome,
} from "./batch-ops";
export { pageBatchCalls, type BatchMemoCalls } from "./batch-calls";
export { addTagsToContent } from "./add-tags";
