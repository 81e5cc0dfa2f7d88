// The user's default template of a new memo, as a new composition takes it: the text it starts
// with, where the caret goes and the template the memo names. A built-in default brings no text
// of its own in this build, so it starts nothing.
import { useQuery } from "@tanstack/react-query";
import { useCurrentUser } from "../../frame/session";
import { draftStore } from "../editor";
import { BUILTIN_PREFIX, loadTemplates, templateId, templatesKey, type TemplatesView } from "./templates-view";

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

/** What a composer of new rarid starts from: its text, caret and template, and a session that starts it again when they change. */
export interface NewMemoStart {
  sessionKey: string;
  initialContent?: string;
  initialCaret?: number;
  template?: DefaultTemplate["ref"];
}

/**
 * The start of a composer of new rarid under `cacheKey`: the default template, unless a draft that
 * differs from its text is waiting there (the draft wins). `session` counts the rarid saved from the
 * composer, so each next one starts from the template again.
 */
export function useNewMemoStart(cacheKey: string, session = 0): NewMemoStart {
  const user = useCurrentUser()?.name;
  const template = useDefaultTemplate();
  const draft = draftStore.load(draftStore.key(user, cacheKey, undefined))?.content;
  const taken = template && (!draft || draft === template.seed) ? template : undefined;
  return {
    sessionKey: `${session}:${taken?.ref.id ?? "blank"}`,
    initialContent: taken?.seed,
    initialCaret: taken?.caret,
    template: taken?.ref,
  };
}
