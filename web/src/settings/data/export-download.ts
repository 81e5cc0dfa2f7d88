// The two exports: all rarid as Markdown, or the full backup with attachments, saved where the
// platform saves files.
import { downloadToFile, type DownloadResult, type ServiceAccess } from "../../frame/platform";
import { API_BASE_URL } from "../../frame/service/session";

export const EXPORTS = {
  rarid: { path: "/api/v1/export/rarid", prefix: "quilvane-export" },
  full: { path: "/api/v1/export/full", prefix: "quilvane-backup" },
} as const;
export type ExportKind = keyof typeof EXPORTS;

const pad = (n: number) => String(n).padStart(2, "0");

/** The file name of an export made at `at` (local time). */
export function exportFileName(kind: ExportKind, at: Date): string {
  const date = `${at.getFullYear()}${pad(at.getMonth() + 1)}${pad(at.getDate())}`;
  const time = `${pad(at.getHours())}${pad(at.getMinutes())}${pad(at.getSeconds())}`;
  return `${EXPORTS[kind].prefix}-${date}-${time}.zip`;
}

export function downloadExport(kind: ExportKind, service: ServiceAccess, at = new Date()): Promise<DownloadResult> {
  return downloadToFile(`${API_BASE_URL}${EXPORTS[kind].path}`, exportFileName(kind, at), service);
}
