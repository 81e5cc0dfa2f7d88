// The user's template set as this device keeps it, the queued changes to it, and how a change
// applies to a set. Stored values are read defensively: anything malformed is left out.

export interface TemplateItem {
  name: string;
  title: string;
  content: string;
  order: number;
  aiSpec: string;
}

export interface DefaultTemplateChoice {
  scenario: string;
  templateId: string;
}

export interface TemplateSet {
  templates: TemplateItem[];
  hiddenBuiltinIds: string[];
  defaultTemplates: DefaultTemplateChoice[];
  /** Decimal digits. */
  revision: string;
  conflict: boolean;
}

export type TemplateOperationKind = "create" | "update" | "delete" | "settings";

export interface TemplateOperation {
  id: string;
  kind: TemplateOperationKind;
  expectedRevision: string;
  name?: string;
  title?: string;
  content?: string;
  order?: number;
  aiSpec?: string;
  templateId?: string;
  hiddenBuiltinIds?: string[];
  /** A choice without `templateId` removes that scenario's default. */
  defaultTemplate?: { scenario: string; templateId?: string };
}

export const BUILTIN_PREFIX = "builtin:";
const KINDS: readonly string[] = ["create", "update", "delete", "settings"];

export function emptyTemplateSet(): TemplateSet {
  return { templates: [], hiddenBuiltinIds: [], defaultTemplates: [], revision: "0", conflict: false };
}

type Loose = Record<string, unknown>;
const isObject = (v: unknown): v is Loose => typeof v === "object" && v !== null && !Array.isArray(v);
const isText = (v: unknown): v is string => typeof v === "string";
const listOf = (v: unknown): unknown[] => (Array.isArray(v) ? v : []);

function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** The stored set, or undefined when none is stored or it cannot be read. */
export function readTemplateSet(stored: string): TemplateSet | undefined {
  const value = stored === "" ? undefined : parseJson(stored);
  if (!isObject(value)) return undefined;
  const templates = listOf(value.templates)
    .filter((t): t is Loose => isObject(t) && isText(t.name) && isText(t.title) && isText(t.content))
    .map((t) => ({
      name: t.name as string,
      title: t.title as string,
      content: t.content as string,
      order: typeof t.order === "number" && Number.isFinite(t.order) ? t.order : 0,
      aiSpec: isText(t.aiSpec) ? t.aiSpec : "",
    }));
  const defaultTemplates = listOf(value.defaultTemplates)
    .filter((d): d is Loose => isObject(d) && isText(d.scenario) && isText(d.templateId) && d.templateId !== "")
    .map((d) => ({ scenario: d.scenario as string, templateId: d.templateId as string }));
  return {
    templates,
    hiddenBuiltinIds: listOf(value.hiddenBuiltinIds).filter(isText),
    defaultTemplates,
    revision: isText(value.revision) && /^\d+$/.test(value.revision) ? value.revision : "0",
    conflict: value.conflict === true,
  };
}

/** The stored queue, oldest first; entries without an id, a known kind or an expected revision are left out. */
export function readTemplateQueue(stored: string): TemplateOperation[] {
  const value = stored === "" ? undefined : parseJson(stored);
  return listOf(value).filter(
    (op): op is TemplateOperation =>
      isObject(op) && isText(op.id) && isText(op.kind) && KINDS.includes(op.kind) && isText(op.expectedRevision),
  );
}

/** Whether a default template choice names this template (by its id or its whole name). */
function namesTemplate(choice: DefaultTemplateChoice, name: string): boolean {
  const id = name.split("/templates/")[1];
  return choice.templateId === name || (id !== undefined && choice.templateId === id);
}

/** The set with one operation applied; the revision is left as it is. */
export function applyTemplateOperation(set: TemplateSet, op: TemplateOperation): TemplateSet {
  switch (op.kind) {
    case "settings": {
      let hidden = op.hiddenBuiltinIds ?? [];
      let defaults = set.defaultTemplates;
      const choice = op.defaultTemplate;
      if (choice && !choice.templateId) defaults = defaults.filter((d) => d.scenario !== choice.scenario);
      else if (choice?.templateId) {
        const entry = { scenario: choice.scenario, templateId: choice.templateId };
        const at = defaults.findIndex((d) => d.scenario === choice.scenario);
        defaults = at >= 0 ? defaults.map((d, i) => (i === at ? entry : d)) : [...defaults, entry];
        if (entry.templateId.startsWith(BUILTIN_PREFIX)) {
          const builtin = entry.templateId.slice(BUILTIN_PREFIX.length);
          hidden = hidden.filter((id) => id !== builtin);
        }
      }
      return { ...set, hiddenBuiltinIds: hidden, defaultTemplates: defaults };
    }
    case "delete": {
      const name = op.name ?? "";
      return {
        ...set,
        templates: set.templates.filter((t) => t.name !== name),
        defaultTemplates: set.defaultTemplates.filter((d) => !namesTemplate(d, name)),
      };
    }
    case "create":
    case "update": {
      const name = op.name ?? "";
      const old = set.templates.find((t) => t.name === name);
      const order = op.order ?? 0;
      const item: TemplateItem = {
        name,
        title: op.title ?? "",
        content: op.content ?? "",
        order: old && order === 0 ? old.order : order,
        aiSpec: op.aiSpec ?? old?.aiSpec ?? "",
      };
      return {
        ...set,
        templates: old ? set.templates.map((t) => (t === old ? item : t)) : [...set.templates, item],
      };
    }
  }
}

/** The decimal revision raised by n. */
export function revisionPlus(revision: string, n: number): string {
  return (BigInt(revision) + BigInt(n)).toString();
}
