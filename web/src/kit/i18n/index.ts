// Localization: the three interface languages, the shared lookup instance and the hooks.
export { useTranslation } from "react-i18next";
export * from "./languages";
export { i18n, setInterfaceLanguage, followLanguageOnDocument } from "./instance";
