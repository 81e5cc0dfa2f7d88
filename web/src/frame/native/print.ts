// Printing the calling window's web view.
import { invoke } from "./bridge";

export const printWebview = () => invoke<null>("print_webview");
