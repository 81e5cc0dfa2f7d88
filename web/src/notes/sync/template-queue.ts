// Inside the shell the template screens change a local copy of the user's template set and queue
// the change; the sync cycle sends the queue in order, each change carrying the revision it was made
// against. Every write of the stored set and queue runs through one chain per page, so a change
// queued while a push runs is never lost.
import type { Client } from "@connectrpc/connect";
import { Code, ConnectError, type ListTemplatesResponse, type TemplateService } from "../../frame/service/api";
import {
  applyTemplateOperation,
  BUILTIN_PREFIX,
  emptyTemplateSet,
  readTemplateQueue,
  readTemplateSet,
  revisionPlus,
  type TemplateOperation,
  type TemplateSet,
} from "./template-set";

export interface TemplateQueueDeps {
  getSyncState(key: string): Promise<string>;
  setSyncState(key: string, value: string): Promise<void>;
  client: Pick<Client<typeof TemplateService>, "listTemplates" | "upsertTemplate" | "deleteTemplate" | "updateTemplateSettings">;
  isLocalFirst(): boolean;
  isOnline(): boolean;
  scheduleSync(delay: number): void;
  /** A new random id (operations and new templates). */
  newId(): string;
}

export interface TemplateRecord {
  name: string;
  title: string;
  content: string;
  order: number;
  version: number;
  aiSpec: string;
}

export interface TemplateFields {
  /** Given for an update; a create leaves it out. */
  name?: string;
  title: string;
  content: string;
  order?: number;
  aiSpec?: string;
}

export interface TemplatesSnapshot {
  set: TemplateSet;
  queue: TemplateOperation[];
  /** Names of the queued creates and updates, each once. */
  pendingNames: string[];
}

export interface TemplatePushResult {
  pushed: number;
  changed: boolean;
  conflict: boolean;
  newlyConflicted: boolean;
}

const NOTHING: TemplatePushResult = { pushed: 0, changed: false, conflict: false, newlyConflicted: false };
const CACHE = "templates_cache";
const PENDING = "templates_pending";

/** A random UUID, or the time in base 36, "-" and eight random base-36 characters where UUIDs are unavailable. */
export function newOperationId(): string {
  if (typeof crypto !== "undefined" && typeof crypto.randomUUID === "function") return crypto.randomUUID();
  let tail = "";
  for (let i = 0; i < 8; i += 1) tail += Math.floor(Math.random() * 36).toString(36);
  return `${Date.now().toString(36)}-${tail}`;
}

function serviceSet(answer: ListTemplatesResponse): TemplateSet {
  return {
    templates: answer.templates.map((t) => ({ name: t.name, title: t.title, content: t.content, order: t.order, aiSpec: t.aiSpec })),
    hiddenBuiltinIds: [...(answer.settings?.hiddenBuiltinIds ?? [])],
    defaultTemplates: (answer.settings?.defaultTemplates ?? []).map((d) => ({ scenario: d.scenario, templateId: d.templateId })),
    revision: answer.revision.toString(),
    conflict: false,
  };
}

export function createTemplateQueue(deps: TemplateQueueDeps) {
  let chain: Promise<unknown> = Promise.resolve();
  /** Runs a read-and-write of the stored set or queue after every earlier one. */
  function serial<T>(step: () => Promise<T>): Promise<T> {
    const run = chain.then(step);
    chain = run.catch(() => undefined);
    return run;
  }

  const readSet = async (user: string) => readTemplateSet(await deps.getSyncState(`${CACHE}:${user}`));
  const readQueue = async (user: string) => readTemplateQueue(await deps.getSyncState(`${PENDING}:${user}`));
  const writeSet = (user: string, set: TemplateSet) => deps.setSyncState(`${CACHE}:${user}`, JSON.stringify(set));
  const writeQueue = (user: string, queue: TemplateOperation[]) => deps.setSyncState(`${PENDING}:${user}`, JSON.stringify(queue));

  /** Applies and queues the operation `build` makes from the current set; answers the new set and the operation. */
  async function enqueue(user: string, build: (set: TemplateSet) => Omit<TemplateOperation, "id" | "expectedRevision">) {
    const done = await serial(async () => {
      const set = (await readSet(user)) ?? emptyTemplateSet();
      const queue = await readQueue(user);
      const op: TemplateOperation = { ...build(set), id: deps.newId(), expectedRevision: set.revision };
      const next = { ...applyTemplateOperation(set, op), revision: revisionPlus(set.revision, 1) };
      await writeSet(user, next);
      await writeQueue(user, [...queue, op]);
      return { set: next, op };
    });
    try {
      deps.scheduleSync(800);
    } catch (error) {
      console.error("[sync] 触发同步失败", error);
    }
    return done;
  }

  const removeQueued = (user: string, id: string) =>
    serial(async () =>
      writeQueue(
        user,
        (await readQueue(user)).filter((op) => op.id !== id),
      ),
    );

  function send(user: string, op: TemplateOperation): Promise<unknown> {
    const expectedRevision = BigInt(op.expectedRevision);
    switch (op.kind) {
      case "create":
      case "update":
        return deps.client.upsertTemplate({
          parent: user,
          template: {
            name: op.kind === "update" ? (op.name ?? "") : "",
            title: op.title ?? "",
            content: op.content ?? "",
            order: op.order ?? 0,
            aiSpec: op.aiSpec ?? "",
          },
          templateId: op.kind === "create" ? (op.templateId ?? "") : "",
          expectedRevision,
        });
      case "settings":
        return deps.client.updateTemplateSettings({
          parent: user,
          settings: {
            hiddenBuiltinIds: op.hiddenBuiltinIds ?? [],
            defaultFor: op.defaultTemplate && { scenario: op.defaultTemplate.scenario, templateId: op.defaultTemplate.templateId ?? "" },
          },
          expectedRevision,
        });
      case "delete":
        return deps.client.deleteTemplate({ name: op.name ?? "", expectedRevision });
    }
  }

  /** The service's set with the queued operations applied on top, numbered from its revision. */
  function rebased(answer: ListTemplatesResponse, queue: TemplateOperation[]): TemplateSet {
    const base = serviceSet(answer);
    const set = queue.reduce(applyTemplateOperation, base);
    return { ...set, revision: revisionPlus(base.revision, queue.length) };
  }

  /** Stores the service's set unless changes were queued meanwhile; answers whether the stored set changed. */
  async function refresh(user: string): Promise<boolean> {
    if ((await readQueue(user)).length > 0) return false;
    const answer = await deps.client.listTemplates({ parent: user });
    return serial(async () => {
      if ((await readQueue(user)).length > 0) return false;
      const before = await readSet(user);
      const set = serviceSet(answer);
      await writeSet(user, set);
      return before === undefined || before.revision !== set.revision;
    });
  }

  return {
    async upsertTemplateLocal(user: string, fields: TemplateFields): Promise<TemplateRecord> {
      const { op } = await enqueue(user, (set) => {
        if (fields.name) {
          const old = set.templates.find((t) => t.name === fields.name);
          return {
            kind: "update",
            name: fields.name,
            title: fields.title,
            content: fields.content,
            order: fields.order ?? old?.order ?? 0,
            aiSpec: fields.aiSpec ?? old?.aiSpec ?? "",
          };
        }
        const id = deps.newId();
        return {
          kind: "create",
          name: `${user}/templates/${id}`,
          title: fields.title,
          content: fields.content,
          order: fields.order ?? (set.templates.length > 0 ? Math.max(...set.templates.map((t) => t.order)) + 1 : 1),
          aiSpec: fields.aiSpec ?? "",
          templateId: id,
        };
      });
      return { name: op.name!, title: op.title!, content: op.content!, order: op.order!, version: 1, aiSpec: op.aiSpec! };
    },

    async deleteTemplateLocal(user: string, name: string): Promise<void> {
      await enqueue(user, () => ({ kind: "delete", name }));
    },

    async updateTemplateSettingsLocal(
      user: string,
      hiddenBuiltinIds: string[],
      defaultTemplate?: { scenario: string; templateId?: string },
    ): Promise<TemplateSet> {
      // A built-in template chosen as a default is unhidden here too, so the service gets the same list.
      const chosen = defaultTemplate?.templateId?.startsWith(BUILTIN_PREFIX)
        ? defaultTemplate.templateId.slice(BUILTIN_PREFIX.length)
        : undefined;
      const hidden = hiddenBuiltinIds.filter((id) => id !== chosen);
      const { set } = await enqueue(user, () => ({ kind: "settings", hiddenBuiltinIds: hidden, defaultTemplate }));
      return set;
    },

    async readTemplatesSnapshot(user: string): Promise<TemplatesSnapshot | undefined> {
      const set = await readSet(user);
      if (!set) return undefined;
      const queue = await readQueue(user);
      const names = queue.filter((op) => op.kind === "create" || op.kind === "update").map((op) => op.name ?? "");
      return { set, queue, pendingNames: [...new Set(names.filter((n) => n !== ""))] };
    },

    /** Sends the queue in order, then refreshes the stored set from the service when nothing is left queued. */
    async pushTemplateQueue(user: string): Promise<TemplatePushResult> {
      if (!deps.isLocalFirst() || !deps.isOnline() || !user) return NOTHING;
      if ((await readSet(user))?.conflict) return { ...NOTHING, conflict: true };
      let pushed = 0;
      for (const op of await readQueue(user)) {
        try {
          await send(user, op);
        } catch (error) {
          const code = ConnectError.from(error).code;
          if (code === Code.Aborted) {
            const answer = await deps.client.listTemplates({ parent: user });
            await serial(async () => writeSet(user, { ...rebased(answer, await readQueue(user)), conflict: true }));
            return { pushed, changed: true, conflict: true, newlyConflicted: true };
          }
          if (code === Code.NotFound && (op.kind === "update" || op.kind === "delete")) {
            console.warn("[sync] 模板已在服务端删除，丢弃本地待推操作", op.name);
          } else {
            console.error("[sync] 模板推送失败，下一轮重试", error);
            return { ...NOTHING, pushed, changed: pushed > 0 };
          }
        }
        await removeQueued(user, op.id);
        pushed += 1;
      }
      await serial(async () => {
        const set = await readSet(user);
        if (set?.conflict) await writeSet(user, { ...set, conflict: false });
      });
      const refreshed = await refresh(user);
      return { pushed, changed: pushed > 0 || refreshed, conflict: false, newlyConflicted: false };
    },

    /** Resends the local changes on top of the service's current set (the conflict notice's action). */
    async rebaseTemplateQueue(user: string): Promise<void> {
      const answer = await deps.client.listTemplates({ parent: user });
      await serial(async () => {
        const queue = (await readQueue(user)).map((op, i) => ({ ...op, expectedRevision: revisionPlus(answer.revision.toString(), i) }));
        await writeSet(user, rebased(answer, queue));
        await writeQueue(user, queue);
      });
      deps.scheduleSync(0);
    },
  };
}

export type TemplateQueue = ReturnType<typeof createTemplateQueue>;
