// The to-do page: every task of the user's rarid and the transient tasks, arranged by date, in the
// wide or the narrow layout. The selected day lives in the address; the rest of the page's state in
// memory.
import { useCallback, useEffect, useMemo, useState } from "react";
import { useLocation, useNavigate, useSearchParams } from "react-router";
import { ROUTES } from "../../kit";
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
import { openNotificationSettings, useReminderPermission } from "../reminders/presets/permission";
import { useTodoLayoutTier } from "./use-layout-tier";
import { useToday } from "./use-today";
import { useTodoLists } from "../collection/list-writes";
import { usePageReminders } from "../reminders/use-page-reminders";
import { FocusScreen } from "../timer/FocusScreen";
import { RunBar } from "../timer/RunBar";
import { usePageRun } from "../timer/use-page-run";
import { taskKeyOf } from "../todo-items";
import { WideTodo } from "./WideTodo";

const NO_LISTS: never[] = [];

/** The `day` parameter when it names a real date. */
export const readDayParam = (value: string | null): string | null => (value && parseStrictDate(value) ? value : null);

export function TodoPage({ actions: given }: { actions?: TodoRowActions } = {}) {
  const now = useToday();
  const tier = useTodoLayoutTier();
  const navigate = useNavigate();
  const location = useLocation();
  const [params] = useSearchParams();
  const day = readDayParam(params.get("day"));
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
    document.documentElement.style.setProperty("--workspace-gutter", "0px");
    return () => void document.documentElement.style.removeProperty("--workspace-gutter");
  }, [tier]);

  const writeDay = useCallback(
    (next: string | null) => {
      const search = new URLSearchParams(location.search);
      if (next) search.set("day", next);
      else search.delete("day");
      const text = search.toString();
      navigate({ pathname: location.pathname, search: text ? `?${text}` : "", hash: location.hash }, { replace: true });
    },
    [navigate, location.pathname, location.search, location.hash],
  );
  const selectDay = useCallback(
    (next: string | null) => {
      setQuick(null);
      if (next) setAnchor(next);
      writeDay(next);
    },
    [writeDay],
  );
  const pickQuick = useCallback(
    (next: QuickFilter) => {
      setQuick(next);
      if (day) writeDay(null);
    },
    [day, writeDay],
  );

  const { actions: taskActions, dialogs } = useTaskDialogs(useTaskActions(now), collection.items, now);
  const pageActions = useMemo(() => ({ ...taskActions, ...given }), [given, taskActions]);
  const { actions: timed, pageRun, focus } = usePageRun(collection, pageActions, tier === "narrow");
  const permission = useReminderPermission();
  const detail = useTaskDetail(collection.items, timed, `${tier}|${quick}|${day}`, pageRun, {
    permission,
    openReminderSettings: openNotificationSettings,
  });
  const actions = useMemo<TodoRowActions>(() => ({ open: detail.open, ...timed }), [timed, detail.open]);
  const lists = useTodoLists().data;
  const reminders = usePageReminders({
    ...collection,
    lists: lists ?? NO_LISTS,
    complete: timed.complete,
    writeContent: timed.writeContent,
    patchTransient: timed.patchTransient,
    openDetail: detail.open,
  });
  const openStats = useCallback(() => navigate(ROUTES.TODO_STATS), [navigate]);
  const saveNewTask = useSaveNewTask();

  const live = (
    <>
      <TodoLiveRegion />
      {dialogs}
      {reminders.card}
    </>
  );
  if (tier === "wide")
    return (
      <>
        {live}
        <WideTodo
          collection={collection}
          now={now}
          day={day}
          quick={quick}
          onQuick={pickQuick}
          actions={actions}
          onStats={openStats}
          aside={detail.panel}
          capture={<PageCaptureBar now={now} defaultDay={day ?? quickFilterDate(quick, now)} saveNewTask={saveNewTask} />}
        />
      </>
    );
  return (
    <>
      {live}
      <PageComposer day={day} saveNewTask={saveNewTask} />
      <NarrowTodo
        collection={collection}
        now={now}
        day={day}
        anchor={anchor}
        onSelectDay={selectDay}
        onBrowse={setAnchor}
        onVisibleStart={setVisibleStart}
        actions={actions}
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
