// The dialog, fs and path plugins, as far as saving a file on the desktop needs them.
import { invoke } from "./bridge";

export interface SaveFilter {
  name: string;
  extensions: string[];
}
export interface SaveOptions {
  title?: string;
  defaultPath?: string;
  filters?: SaveFilter[];
}

/** The path the user chose, or null when the dialog was cancelled. */
export const saveDialog = (options: SaveOptions) => invoke<string | null>("plugin:dialog|save", { options });
/** Writes the whole file in one piece; `data` is base64 text. */
export const writeFile = (path: string, data: string) => invoke<null>("plugin:fs|write_file", { path, data });
/** The user's download folder. */
export const downloadDir = () => invoke<string>("plugin:path|resolve_directory", { directory: "Download" });
