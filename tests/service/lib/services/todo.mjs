import { randomUUID } from "node:crypto";
import { connect, pb, protobuf } from "../deps.mjs";
import { tsFromSeconds } from "../store.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { create } = protobuf;

/** Transient tasks, to-do lists, their memo links and smart lists, per user. @param {import("../store.mjs").Store} store */
export function todoServices(store) {
  /** @param {any} ctx */
  const setOf = (ctx) => store.todoSet(requireUser(store, ctx.requestHeader));
  const now = () => tsFromSeconds(store.clock.tick());
  /** @param {string} uid */
  const missing = (uid) => new ConnectError(`not found: ${uid}`, Code.NotFound);

  const todo = {
    /** @param {any} _req @param {any} ctx */
    listTransientTasks(_req, ctx) {
      return { tasks: [...setOf(ctx).tasks.values()] };
    },
    /** @param {any} req @param {any} ctx */
    createTransientTask(req, ctx) {
      const uid = req.uid || req.task?.uid || randomUUID();
      const task = create(pb.TransientTaskSchema, { ...req.task, uid, createdAt: now(), updatedAt: now() });
      setOf(ctx).tasks.set(uid, task);
      return task;
    },
    /** @param {any} req @param {any} ctx */
    updateTransientTask(req, ctx) {
      const { tasks } = setOf(ctx);
      const old = tasks.get(req.uid);
      if (!old) throw missing(req.uid);
      const task = create(pb.TransientTaskSchema, { ...req.task, uid: req.uid, createdAt: old.createdAt, updatedAt: now() });
      tasks.set(req.uid, task);
      return task;
    },
    /** @param {any} req @param {any} ctx */
    deleteTransientTask(req, ctx) {
      if (!setOf(ctx).tasks.delete(req.uid)) throw missing(req.uid);
      return {};
    },
  };

  const lists = {
    /** @param {any} _req @param {any} ctx */
    listTodoLists(_req, ctx) {
      return { todoLists: setOf(ctx).lists };
    },
    /** @param {any} req @param {any} ctx */
    createTodoList(req, ctx) {
      const set = setOf(ctx);
      const list = create(pb.TodoListSchema, { uid: randomUUID(), name: req.name, icon: req.icon, color: req.color, sortOrder: set.lists.length, createdAt: now(), updatedAt: now() });
      set.lists.push(list);
      return list;
    },
    /** @param {any} req @param {any} ctx */
    updateTodoList(req, ctx) {
      const list = setOf(ctx).lists.find((l) => l.uid === req.uid);
      if (!list) throw missing(req.uid);
      Object.assign(list, { name: req.name, icon: req.icon, color: req.color, updatedAt: now() });
      return list;
    },
    /** @param {any} req @param {any} ctx */
    deleteTodoList(req, ctx) {
      const set = setOf(ctx);
      if (!set.lists.some((l) => l.uid === req.uid)) throw missing(req.uid);
      set.lists = set.lists.filter((l) => l.uid !== req.uid);
      for (const [memo, list] of set.links) if (list === req.uid) set.links.delete(memo);
      for (const task of set.tasks.values()) if (task.listUid === req.uid) task.listUid = "";
      return {};
    },
    /** @param {any} req @param {any} ctx */
    reorderTodoLists(req, ctx) {
      const set = setOf(ctx);
      const rank = (/** @type {any} */ l) => {
        const i = req.uids.indexOf(l.uid);
        return i < 0 ? req.uids.length : i;
      };
      set.lists.sort((a, b) => rank(a) - rank(b));
      set.lists.forEach((l, i) => (l.sortOrder = i));
      return {};
    },
    /** @param {any} req @param {any} ctx */
    listTodoListMemoLinks(req, ctx) {
      const { links } = setOf(ctx);
      return { links: req.memoUids.filter((/** @type {string} */ m) => links.has(m)).map((/** @type {string} */ m) => ({ memoUid: m, listUid: links.get(m) })) };
    },
    /** @param {any} req @param {any} ctx */
    setTodoListMemo(req, ctx) {
      const { links } = setOf(ctx);
      if (req.listUid) links.set(req.memoUid, req.listUid);
      else links.delete(req.memoUid);
      return {};
    },
    /** @param {any} _req @param {any} ctx */
    listTodoSmartLists(_req, ctx) {
      return { smartLists: [...setOf(ctx).smartLists.values()] };
    },
    /** @param {any} req @param {any} ctx */
    createTodoSmartList(req, ctx) {
      const list = create(pb.TodoSmartListSchema, { uid: randomUUID(), name: req.name, filter: req.filter, icon: req.icon, createdAt: now(), updatedAt: now() });
      setOf(ctx).smartLists.set(list.uid, list);
      return list;
    },
    /** @param {any} req @param {any} ctx */
    updateTodoSmartList(req, ctx) {
      const list = setOf(ctx).smartLists.get(req.uid);
      if (!list) throw missing(req.uid);
      Object.assign(list, { name: req.name, filter: req.filter, icon: req.icon, updatedAt: now() });
      return list;
    },
    /** @param {any} req @param {any} ctx */
    deleteTodoSmartList(req, ctx) {
      if (!setOf(ctx).smartLists.delete(req.uid)) throw missing(req.uid);
      return {};
    },
  };

  return { todo, lists };
}
