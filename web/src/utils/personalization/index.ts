// Theming: the theme catalogue, skins, their application and the system's dark mode.
import "./skins.css";

export * from "./theme-catalog";
export * from "./theme-apply";
export { useIsDarkTheme } from "./useIsDarkTheme";
