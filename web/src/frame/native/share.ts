// Share and album commands. The phone shells answer them; on the desktop they reject.
import { invoke } from "./bridge";

export const shareFile = (dataUrl: string, fileName: string) => invoke<null>("share_file", { dataUrl, fileName });
export const shareImage = (dataUrl: string) => invoke<null>("share_image", { dataUrl });
export const savePngToAlbum = (dataUrl: string, fileName: string) => invoke<null>("save_png_to_album", { dataUrl, fileName });
