// Transient tasks: the service's to-dos that live outside any memo, read into to-do items and written
// back from the fields the client edits.
import { create } from "@bufbuild/protobuf";
import { TransientTaskSchema, type TransientTask } from "../../frame/service/api";
import { PRIORITY_LEVELS, type Priority } from "../markers";
import { taskDetailLines } from "../task-detail";
import type { TodoItem } from "../todo-items";

/** What the client edits on a transient task; "" for none. */
export interface TransientFields {
  title: string;
  description: string;
  priority: string;
  plannedDate: string;
  dueDate: string;
  reminder: string;
  listUid: string;
  repeat: string;
}

/** The capture bar's draft of a new task. */
export interface TaskDraft {
  title: string;
  note?: string;
  priority?: Priority;
  scheduled?: string;
  due?: string;
  reminder?: string;
}

const isPriority = (value: string): value is Priority => (PRIORITY_LEVELS as readonly string[]).includes(value);

export function transientToItem(task: TransientTask): TodoItem {
  const item: TodoItem = {
    text: task.title,
    checked: task.completedOn !== "",
    taskIndex: -1,
    memoName: "",
    memoUid: "",
    sourceContent: "",
    transientId: task.uid,
  };
  if (task.dueDate) item.due = task.dueDate;
  if (task.plannedDate) item.scheduled = task.plannedDate;
  if (task.completedOn) item.done = task.completedOn;
  if (task.reminder) item.reminder = task.reminder;
  if (task.repeat) item.repeat = { raw: task.repeat };
  if (isPriority(task.priority)) item.priority = task.priority;
  if (task.description) item.description = task.description;
  if (task.listUid) item.listUid = task.listUid;
  return item;
}

/** The full message for a task's fields (no times). */
export function toTransientTask(uid: string, fields: TransientFields, completedOn = ""): TransientTask {
  return create(TransientTaskSchema, {
    uid,
    title: fields.title,
    description: fields.description,
    priority: fields.priority,
    plannedDate: fields.plannedDate,
    dueDate: fields.dueDate,
    reminder: fields.reminder,
    completedOn,
    listUid: fields.listUid,
    repeat: fields.repeat,
  });
}

export function itemToTransientFields(item: TodoItem): TransientFields {
  return {
    title: item.text,
    description: item.description ?? "",
    priority: item.priority ?? "",
    plannedDate: item.scheduled ?? "",
    dueDate: item.due ?? "",
    reminder: item.reminder ?? "",
    listUid: item.listUid ?? "",
    repeat: item.repeat?.raw ?? "",
  };
}

export function draftToTransientFields(draft: TaskDraft): TransientFields {
  const note = draft.note ?? "";
  return {
    title: draft.title,
    description: taskDetailLines({ note, images: [], subtasks: [] }).join("\n"),
    priority: draft.priority ?? "",
    plannedDate: draft.scheduled ?? "",
    dueDate: draft.due ?? "",
    reminder: draft.reminder ?? "",
    listUid: "",
    repeat: "",
  };
}

/** The tasks of a day's answer that are open or were completed on that day or later. */
export const currentTransientTasks = (tasks: readonly TransientTask[], localDate: string): TransientTask[] =>
  tasks.filter((task) => task.completedOn === "" || task.completedOn >= localDate);
