// The user's templates as new rarid and the templates section read them: inside the shell from the
// local template set (which synchronises later), elsewhere from the template service.
import { templateServiceClient } from "../../frame/service/session/clients";
import { isLocalFirst } from "../local";
import { readTemplatesSnapshot, TEMPLATE_QUERY_PREFIX } from "../sync";

export const BUILTIN_PREFIX = "builtin:";
export const NEW_SCENARIO = "new";

export interface UserTemplate {
  name: string;
  title: string;
  content: string;
  order: number;
  aiSpec: string;
}

export interface TemplatesView {
  templates: UserTemplate[];
  hiddenBuiltinIds: string[];
  /** The default template id of new rarid, none when unset. */
  defaultId: string | undefined;
  revision: string;
  pendingNames: string[];
}

export const templatesKey = (user: string) => [...TEMPLATE_QUERY_PREFIX, "settings", user] as const;
export const templateId = (name: string) => name.split("/templates/")[1] ?? name;

const sorted = (templates: UserTemplate[]) => [...templates].sort((a, b) => a.order - b.order);
const defaultOf = (defaults: readonly { scenario: string; templateId: string }[]) =>
  defaults.find((d) => d.scenario === NEW_SCENARIO)?.templateId || undefined;

export async function loadTemplates(user: string): Promise<TemplatesView> {
  if (isLocalFirst()) {
    const snapshot = await readTemplatesSnapshot(user);
    if (snapshot) {
      const { set, pendingNames } = snapshot;
      return {
        templates: sorted(set.templates),
        hiddenBuiltinIds: set.hiddenBuiltinIds,
        defaultId: defaultOf(set.defaultTemplates),
        revision: set.revision,
        pendingNames,
      };
    }
  }
  const answer = await templateServiceClient.listTemplates({ parent: user });
  return {
    templates: sorted(
      answer.templates.map((t) => ({ name: t.name, title: t.title, content: t.content, order: t.order, aiSpec: t.aiSpec })),
    ),
    hiddenBuiltinIds: [...(answer.settings?.hiddenBuiltinIds ?? [])],
    defaultId: defaultOf(answer.settings?.defaultTemplates ?? []),
    revision: answer.revision.toString(),
    pendingNames: [],
  };
}
