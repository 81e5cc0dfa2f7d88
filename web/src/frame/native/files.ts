// The dialog, fs and path plugins: saving a file on the desktop, and the files of the application's data folder.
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
/** Adds `data` (base64 text) at the end of the file, creating it when missing. */
export const appendFile = (path: string, data: string) => invoke<null>("plugin:fs|write_file", { path, data, options: { append: true } });
const APP_DATA = { baseDir: "AppData" };
/** A file below the application's data folder, whole, as base64 text. */
export const readAppDataFile = (path: string) => invoke<string>("plugin:fs|read_file", { path, options: APP_DATA });
/** Writes a whole file below the application's data folder; `data` is base64 text. */
export const writeAppDataFile = (path: string, data: string) => invoke<null>("plugin:fs|write_file", { path, data, options: APP_DATA });
export const removeAppDataFile = (path: string) => invoke<null>("plugin:fs|remove", { path, options: APP_DATA });
/** Makes a folder below the application's data folder, with its parents; an existing folder is fine. */
export const makeAppDataDir = (path: string) => invoke<null>("plugin:fs|mkdir", { path, options: { ...APP_DATA, recursive: true } });
/** The user's download folder. */
export const downloadDir = () => invoke<string>("plugin:path|resolve_directory", { directory: "Download" });
