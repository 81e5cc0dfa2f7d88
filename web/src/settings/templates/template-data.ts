// The user's templates as the templates section changes them: inside the shell through the local
// template queue (which synchronises later), elsewhere straight on the template service, each change
// naming the revision it was made against. Reading them is the notes area's (new rarid read them too).
import {
  BUILTIN_PREFIX,
  isLocalFirst,
  deleteTemplateLocal,
  NEW_SCENARIO,
  updateTemplateSettingsLocal,
  upsertTemplateLocal,
  type TemplatesView,
  type UserTemplate,
} from "../../notes";
import { templateServiceClient } from "../../frame/service/session/clients";

export const BUILTIN_TEMPLATES = ["aar", "ten-ten-ten", "wbs", "meeting", "reading"] as const;
export const MAX_TITLE = 50;
export { BUILTIN_PREFIX, loadTemplates, templateId, templatesKey, type TemplatesView, type UserTemplate } from "../../notes";
/** Changes of the template set; every online change answers the revision after it. */
export function templateWriter(user: string, view: TemplatesView) {
  let revision = BigInt(view.revision);
  const next = () => {
    const expectedRevision = revision;
    revision += 1n;
    return expectedRevision;
  };
  return {
    async upsert(fields: { name?: string; title: string; content: string; order?: number; aiSpec?: string }): Promise<UserTemplate> {
      if (isLocalFirst()) return upsertTemplateLocal(user, fields);
      const id = fields.name ? "" : crypto.randomUUID();
      const answer = await templateServiceClient.upsertTemplate({
        parent: user,
        template: {
          name: fields.name ?? "",
          title: fields.title,
          content: fields.content,
          order: fields.order ?? 0,
          aiSpec: fields.aiSpec ?? "",
        },
        templateId: id,
        expectedRevision: next(),
      });
      return { name: answer.name, title: answer.title, content: answer.content, order: answer.order, aiSpec: answer.aiSpec };
    },
    async remove(name: string): Promise<void> {
      if (isLocalFirst()) return deleteTemplateLocal(user, name);
      await templateServiceClient.deleteTemplate({ name, expectedRevision: next() });
    },
    /** The hidden built-ins, and the default of new rarid when given (an empty id removes it). */
    async settings(hidden: string[], defaultId?: string): Promise<void> {
      const choice = defaultId === undefined ? undefined : { scenario: NEW_SCENARIO, templateId: defaultId || undefined };
      if (isLocalFirst()) return void (await updateTemplateSettingsLocal(user, hidden, choice));
      const chosen = defaultId?.startsWith(BUILTIN_PREFIX) ? defaultId.slice(BUILTIN_PREFIX.length) : undefined;
      await templateServiceClient.updateTemplateSettings({
        parent: user,
        settings: {
          hiddenBuiltinIds: hidden.filter((id) => id !== chosen),
          defaultFor: choice && { scenario: choice.scenario, templateId: choice.templateId ?? "" },
        },
        expectedRevision: next(),
      });
    },
  };
}

/** The templates whose position changed when `from` moves to `to`, each with its new 1-based order. */
export function reorderUpdates(
  templates: readonly UserTemplate[],
  from: number,
  to: number,
): { moved: UserTemplate[]; updates: UserTemplate[] } {
  const moved = [...templates];
  const [item] = moved.splice(from, 1);
  if (!item) return { moved: [...templates], updates: [] };
  moved.splice(to, 0, item);
  const renumbered = moved.map((t, i) => ({ ...t, order: i + 1 }));
  return { moved: renumbered, updates: renumbered.filter((t, i) => templates[i]?.name !== t.name || templates[i]?.order !== t.order) };
}

/** Built-in ids hidden after switching one, in the built-in order. */
export function hiddenAfter(hidden: readonly string[], id: string, shown: boolean): string[] {
  const next = new Set(hidden);
  if (shown) next.delete(id);
  else next.add(id);
  return BUILTIN_TEMPLATES.filter((b) => next.has(b));
}
