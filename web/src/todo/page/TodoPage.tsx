// The to-do page: every task of the user's rarid and the transient tasks, arranged by date, in the
// wide or the narrow layout. The filter and the selected day live in the address; the rest of the
// page's state in memory.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { ROUTES, useMediaQuery } from "../../kit";
import "./todo-page.css";
import { parseStrictDate, formatLocalDate } from "../dates";
import { markTodoVisited } from "../collection/badge";
import { useTodoItems } from "../collection/use-todo-items";
import { quickFilterDate, type QuickFilter } from "../view/quick-filters";
import { PageCaptureBar } from "../compose/PageCaptureBar";
import { PageComposer } from "../compose/PageComposer";
import { useSaveNewTask } from "../compose/save-new-task";
import { NarrowTodo } from "./NarrowTodo";
import type { TodoRowActions } from "./row-actions";
import { TodoLiveRegion } from "../actions/announce";
import { useTaskActions } from "../actions/use-task-actions";
import { useTaskDialogs } from "../actions/use-task-dialogs";
import { useTaskDetail } from "../detail/use-task-detail";
import { useReminderAccess } from "../reminders/use-reminder-access";
import { useCompletionPrompt } from "../actions/use-completion-prompt";
import { useTodoLayoutTier } from "./use-layout-tier";
import { useToday } from "./use-today";
import { usePageReminders } from "../reminders/use-page-reminders";
import { FocusScreen } from "../timer/FocusScreen";
import { RunBar } from "../timer/RunBar";
import { usePageRun } from "../timer/use-page-run";
import { taskKeyOf } from "../todo-items";
import { WideTodo } from "./WideTodo";
import { matchesTodoFilter } from "../lists/filter-match";
import { activeListUid, filterTitle, offersClearFilters } from "../lists/picking";
import { emptyTodoFilter, formatTodoFilter, isTodoFilterActive, type TodoFilter } from "../lists/todo-filter";
import { useListPage } from "../lists/use-list-page";
import { useTodoAddress } from "../lists/use-todo-address";

export function TodoPage({ actions: given }: { actions?: TodoRowActions } = {}) {
  const now = useToday();
  const tier = useTodoLayoutTier();
  const navigate = useNavigate();
  const { filter, day, write } = useTodoAddress();
  const [anchor, setAnchor] = useState(() => day ?? formatLocalDate(now));
  const [quick, setQuick] = useState<QuickFilter | null>(null);
  const [visibleStart, setVisibleStart] = useState<string | null>(null);

  const historyStart = useMemo(
    () => (tier === "narrow" && visibleStart ? (parseStrictDate(visibleStart) ?? undefined) : undefined),
    [tier, visibleStart],
  );
  const collection = useTodoItems(now, historyStart);

  useEffect(() => () => markTodoVisited(), []);
  useEffect(() => {
    if (tier === "narrow") setQuick(null);
  }, [tier]);
  useEffect(() => {
    if (tier !== "wide") return;
    const root = document.documentElement;
    root.style.setProperty("--workspace-gutter", "0px");
    // The detail's timer buttons and the list's tools sit at the top: toasts keep to the bottom right.
    root.dataset.toastCorner = "bottom-right";
    return () => {
      root.style.removeProperty("--workspace-gutter");
      delete root.dataset.toastCorner;
    };
  }, [tier]);

  const selectDay = useCallback(
    (next: string | null) => {
      setQuick(null);
      if (next) setAnchor(next);
      write(filter, next);
    },
    [write, filter],
  );
  const pickQuick = useCallback(
    (next: QuickFilter) => {
      setQuick(next);
      write(emptyTodoFilter(), null);
    },
    [write],
  );
  const applyFilter = useCallback(
    (next: TodoFilter) => {
      setQuick(null);
      write(next, null);
    },
    [write],
  );
  const kept = useMemo(
    () => (isTodoFilterActive(filter) ? collection.items.filter((i) => matchesTodoFilter(i, filter, now)) : collection.items),
    [collection.items, filter, now],
  );
  const filtered = kept === collection.items ? collection : { ...collection, items: kept };
  const listPage = useListPage({ items: collection.items, filter, quickActive: quick !== null, applyFilter });

  const { actions: dialogActions, dialogs } = useTaskDialogs(useTaskActions(now), collection.items, now, listPage.ops.newList);
  const completion = useCompletionPrompt(dialogActions, tier === "wide");
  const taskActions = useMemo(() => ({ ...dialogActions, ...completion.actions }), [dialogActions, completion.actions]);
  const pageActions = useMemo(() => ({ ...taskActions, ...given }), [given, taskActions]);
  const { actions: timed, pageRun, focus } = usePageRun(collection, pageActions, tier === "narrow");
  const drawer = useMediaQuery("(pointer: coarse) and (orientation: portrait)");
  const reminderAccess = useReminderAccess();
  const detail = useTaskDetail(
    collection.items,
    timed,
    `${tier}|${quick}|${day}|${formatTodoFilter(filter)}`,
    tier === "narrow" ? "sheet" : drawer ? "drawer" : "pane",
    listPage.ops.lists.data,
    now,
    pageRun,
    reminderAccess,
  );
  const actions = useMemo<TodoRowActions>(() => ({ open: detail.open, ...timed }), [timed, detail.open]);
  const narrowActions = useMemo(() => ({ ...actions, start: pageRun.onStartRun }), [actions, pageRun.onStartRun]);
  const reminders = usePageReminders({
    ...collection,
    access: reminderAccess,
    lists: listPage.ops.lists.data,
    complete: timed.completeWithoutPrompt,
    writeContent: timed.writeContent,
    patchTransient: timed.patchTransient,
    openDetail: detail.open,
  });
  const openStats = useCallback(() => navigate(ROUTES.TODO_STATS), [navigate]);
  const saveNewTask = useSaveNewTask();
  const captureInput = useRef<HTMLInputElement>(null);
  const activeList = listPage.ops.lists.data.find((list) => list.uid === activeListUid(filter));

  const live = (
    <>
      <TodoLiveRegion />
      {dialogs}
      {reminders.card}
      {listPage.dialogs}
      {completion.prompt}
      {tier === "narrow" && detail.panel}
    </>
  );
  if (tier === "wide")
    return (
      <>
        {live}
        <WideTodo
          collection={filtered}
          allItems={collection.items}
          listOps={listPage.ops}
          filterTitle={filterTitle(filter, quick !== null, listPage.ops.lists.data, listPage.ops.smartLists.data)}
          onClearFilters={offersClearFilters(filter) ? () => applyFilter(emptyTodoFilter()) : undefined}
          now={now}
          day={day}
          quick={quick}
          onQuick={pickQuick}
          actions={actions}
          onStats={openStats}
          aside={detail.panel}
          activeListName={activeList?.name}
          onAddOne={() => captureInput.current?.focus()}
          capture={
            <PageCaptureBar
              now={now}
              defaultDay={day ?? quickFilterDate(quick, now)}
              activeListUid={activeList?.uid}
              saveNewTask={saveNewTask}
              onCreateList={listPage.ops.newList}
              inputRef={captureInput}
            />
          }
        />
      </>
    );
  return (
    <>
      {live}
      <PageComposer day={day} saveNewTask={saveNewTask} />
      <NarrowTodo
        collection={filtered}
        prefs={{
          activeListName: listPage.ops.lists.data.find((l) => l.uid === filter.lists[0])?.name,
          onLists: () => listPage.openSheet("lists"),
          onFilters: () => listPage.openSheet("filters"),
        }}
        now={now}
        day={day}
        anchor={anchor}
        onSelectDay={selectDay}
        onBrowse={setAnchor}
        onVisibleStart={setVisibleStart}
        actions={narrowActions}
        onStats={openStats}
        runSession={pageRun.runSession}
        runBar={
          pageRun.runSession && (
            <RunBar
              session={pageRun.runSession}
              onPause={pageRun.onPauseRun}
              onResume={pageRun.onResumeRun}
              onFinish={pageRun.onFinishRun}
              onExpand={focus.show}
            />
          )
        }
      />
      {focus.open && pageRun.runSession && (
        <FocusScreen
          session={pageRun.runSession}
          text={collection.items.find((item) => taskKeyOf(item) === pageRun.runSession!.taskKey)?.text}
          onClose={focus.close}
          onPause={pageRun.onPauseRun}
          onResume={pageRun.onResumeRun}
          onFinish={pageRun.onFinishRun}
        />
      )}
    </>
  );
}
