// The applications a note archive can come from, and which file names each accepts.
export const IMPORT_SOURCES = [
  { id: "obsidian", name: "Obsidian", icon: "/icons/import/obsidian.svg", accept: ".zip" },
  { id: "typora", name: "Typora", icon: "/icons/import/typora.svg", accept: ".zip" },
  { id: "siyuan", name: "SiYuan", icon: "/icons/import/siyuan.svg", accept: ".zip" },
  { id: "bear", name: "Bear", icon: "/icons/import/bear.svg", accept: ".zip" },
  { id: "flomo", name: "flomo", icon: "/icons/import/flomo.svg", accept: ".zip" },
  { id: "evernote", name: "Evernote", icon: "/icons/import/evernote.svg", accept: ".enex,.zip" },
  { id: "markdown", name: "Markdown", icon: "/icons/import/markdown.svg", accept: ".md,.markdown,.zip" },
] as const;

export type ImportSource = (typeof IMPORT_SOURCES)[number];
export type ImportSourceId = ImportSource["id"];

export const importSource = (id: string): ImportSource => IMPORT_SOURCES.find((s) => s.id === id) ?? IMPORT_SOURCES[0];

/** None when `fileName` suits the source; else the text key of the refusal. Names compare in lower case. */
export function fileRefusal(source: ImportSourceId, fileName: string): string | undefined {
  const name = fileName.toLowerCase();
  if (source === "evernote") return name.endsWith(".enex") || name.endsWith(".zip") ? undefined : "setting.note-import.pick-enex";
  if (source === "markdown")
    return [".md", ".markdown", ".zip"].some((e) => name.endsWith(e)) ? undefined : "setting.note-import.pick-markdown";
  return name.endsWith(".zip") ? undefined : "setting.note-import.pick-zip";
}
