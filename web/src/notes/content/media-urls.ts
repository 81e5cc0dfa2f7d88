import { isAttachmentName } from "./ids";

/** The service address the build points at, without a trailing "/". */
function serviceBase(base: string): string {
  return base.replace(/\/+$/, "");
}

/** The address of an attachment's picture: the service base, "/file/", the name and "/image"; none for a name that is not an attachment name. */
export function attachmentImageUrl(name: string, base: string = __API_BASE_URL__): string | undefined {
  return isAttachmentName(name) ? `${serviceBase(base)}/file/${name}/image` : undefined;
}

/** The picture's preview address (thumbnail size 1280). */
export function attachmentPreviewUrl(name: string, base: string = __API_BASE_URL__): string | undefined {
  const url = attachmentImageUrl(name, base);
  return url && `${url}?thumbnail=1280`;
}

/** The display width suffix "#w=" and one to three digits; the width counts only from 1 to 100. */
const WIDTH_SUFFIX = /#w=(\d{1,3})$/;

/** An image address without its width suffix (the address to load), and the display width in percent it gave. */
export function splitImageWidth(url: string): { url: string; width?: number } {
  const m = WIDTH_SUFFIX.exec(url);
  if (!m) return { url };
  const width = Number(m[1]);
  const bare = url.slice(0, m.index);
  return width >= 1 && width <= 100 ? { url: bare, width } : { url: bare };
}

/** The attachment name back from an address of the shape `attachmentImageUrl` builds (a query or a width suffix allowed). */
export function attachmentNameFromImageUrl(url: string, base: string = __API_BASE_URL__): string | undefined {
  const prefix = `${serviceBase(base)}/file/`;
  const bare = splitImageWidth(url).url.split("?")[0];
  if (!bare.startsWith(prefix) || !bare.endsWith("/image")) return undefined;
  const name = bare.slice(prefix.length, -"/image".length);
  return isAttachmentName(name) ? name : undefined;
}
