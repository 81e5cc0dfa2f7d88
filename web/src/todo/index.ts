// The to-do area: the task line grammar, repeat rules and calendars, the quick-add parser, the
// priority and day labels, the composer's "@" suggestions, the to-do collection, the to-do page,
// its focus timer and its statistics.
export * from "./dates";
export * from "./markers";
export * from "./task-meta";
export * from "./task-lines";
export * from "./task-detail";
export * from "./task-write";
export * from "./task-text";
export * from "./todo-items";
export * from "./repeat-rule";
export * from "./holidays";
export * from "./lunar";
export { nextOccurrence } from "./next-occurrence";
export { nextOccurrenceLine, shiftTaskMeta } from "./occurrence";
export { skipOccurrence, detachOccurrence } from "./series";
export { parseDatePhrase } from "./date-phrase";
export { parseTimePhrase } from "./time-phrase";
export * from "./capture";
export * from "./priority";
export { PriorityIcon, DateFieldIcon } from "./icons";
export { shortDayLabel, longDayLabel } from "./day-labels";
export { localFlag, type LocalFlag } from "./local-flag";
export { todoDateSuggestions, todoPrioritySuggestions, dateFieldMarker, type DateSuggestion, type PrioritySuggestion } from "./suggestions";
export { TodoSuggestions } from "./TodoSuggestions";
export { registerTodoComposerSources } from "./register";
export { TaskTitleText } from "./TaskTitleText";
export * from "./collection";
export * from "./view/task-groups";
export * from "./view/quick-filters";
export * from "./view/todo-view";
export * from "./view/calendar-model";
export { TodoPage } from "./page/TodoPage";
export { TodoStatsPage } from "./stats/TodoStatsPage";
export * from "./timer";
export { MonthCalendar, type MonthCalendarProps } from "./page/MonthCalendar";
export type { TodoRowActions, TodoBulkActions } from "./page/row-actions";
