// The user's templates as the notes read them, and the default template new rarid start from.
export {
  BUILTIN_PREFIX,
  NEW_SCENARIO,
  loadTemplates,
  templateId,
  templatesKey,
  type TemplatesView,
  type UserTemplate,
} from "./templates-view";
export { defaultTemplateOf, useDefaultTemplate, useNewMemoStart, type DefaultTemplate, type NewMemoStart } from "./default-template";
