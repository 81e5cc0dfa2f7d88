// The one router of the page: hash history inside the shell or from a file, browser history otherwise.
import { createBrowserRouter, createHashRouter } from "react-router";
import { isInShell } from "../../frame/native";
import { APP_ROUTES } from "./routes";

export const usesHashHistory = () => isInShell() || window.location.protocol === "file:";

export function createAppRouter() {
  return usesHashHistory() ? createHashRouter(APP_ROUTES) : createBrowserRouter(APP_ROUTES);
}
