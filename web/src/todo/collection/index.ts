// The to-do collection: tasks of the user's rarid and transient tasks, with their lists.
export * from "./keys";
export * from "./transient";
export { nextTransientOccurrence } from "./transient-occurrence";
export { memoTaskCache, memoTasks, MEMO_TASK_CACHE_LIMIT } from "./memo-task-cache";
export { creatorScope, taskQueryFilters } from "./scope";
export { useTaskMemoPages, TASK_PAGE_LIMIT, TASK_PAGE_SIZE } from "./task-memo-pages";
export { useTodoItems, collectMemoTasks, withMemoLists } from "./use-todo-items";
export { useCreateTransientTask, useUpdateTransientTask, useDeleteTransientTask, type TransientUpdate } from "./transient-writes";
export * from "./list-writes";
export { markTodoVisited, TODO_VISITED_KEY } from "./badge";
