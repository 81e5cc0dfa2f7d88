// The user's default template of a new memo, as a new composition takes it: the text it starts
// with, where the caret goes and the template the memo names. A built-in default brings no text
// of its own in this build, so it starts nothing.
import { useQuery } from "@tanstack/react-query";
import { useCurrentUser } from "../../frame/session";
import { BUILTIN_PREFIX, loadTemplates, templateId, templatesKey, type TemplatesView } from "./template-data";

export interface DefaultTemplate {
  /** The template the new memo names: its id and title. */
  ref: { id: string; name: string };
  seed: string;
  /** The caret's offset in `seed`: after its text. */
  caret: number;
}

export function defaultTemplateOf(view: TemplatesView | undefined): DefaultTemplate | undefined {
  const id = view?.defaultId;
  if (!id || id.startsWith(BUILTIN_PREFIX)) return undefined;
  const template = view.templates.find((tpl) => templateId(tpl.name) === id);
  if (!template) return undefined;
  return { ref: { id, name: template.title }, seed: template.content, caret: template.content.length };
}

/** The signed-in user's default template, none while the templates load or when none is set. */
export function useDefaultTemplate(): DefaultTemplate | undefined {
  const user = useCurrentUser()?.name ?? "";
  const query = useQuery({ queryKey: templatesKey(user), queryFn: () => loadTemplates(user), enabled: user !== "" });
  return defaultTemplateOf(query.data);
}
