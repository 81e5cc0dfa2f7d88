// Pictures re-encoded as JPEG on a white ground, no longer than a limit on their longer side, before an
// upload.
export class ImageDecodeError extends Error {
  constructor(message = "image decode failed") {
    super(message);
    this.name = "ImageDecodeError";
  }
}

export const DOWNSCALE_MIN_BYTES = 524_288;
const UPLOAD_LIMIT = { side: 2048, quality: 0.82 };
const KEPT_AS_THEY_ARE = new Set(["image/svg+xml", "image/gif", "image/apng"]);

/** Both sides scaled so that the longer one is at most `limit`, each rounded half up. */
export function scaledSize(width: number, height: number, limit: number): { width: number; height: number } {
  const longer = Math.max(width, height);
  if (longer <= limit) return { width, height };
  const factor = limit / longer;
  return { width: Math.floor(width * factor + 0.5), height: Math.floor(height * factor + 0.5) };
}

async function decode(file: Blob): Promise<ImageBitmap> {
  try {
    return await createImageBitmap(file);
  } catch {
    throw new ImageDecodeError();
  }
}

async function toJpeg(file: Blob, limit: { side: number; quality: number }): Promise<Blob> {
  const picture = await decode(file);
  const size = scaledSize(picture.width, picture.height, limit.side);
  const canvas = document.createElement("canvas");
  canvas.width = size.width;
  canvas.height = size.height;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("canvas 2d unavailable");
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, size.width, size.height);
  context.drawImage(picture, 0, 0, size.width, size.height);
  picture.close();
  return new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new ImageDecodeError("image encode failed"))), "image/jpeg", limit.quality),
  );
}

function jpegName(name: string): string {
  const dot = name.lastIndexOf(".");
  return `${dot > 0 ? name.slice(0, dot) : name}.jpg`;
}

/** A large picture as a smaller JPEG; the file itself when it is small, kept as it is, or not made smaller. */
export async function downscaleImageForUpload(file: File): Promise<File> {
  if (!file.type.startsWith("image/") || KEPT_AS_THEY_ARE.has(file.type) || file.size < DOWNSCALE_MIN_BYTES) return file;
  try {
    const jpeg = await toJpeg(file, UPLOAD_LIMIT);
    if (jpeg.size >= file.size) return file;
    return new File([jpeg], jpegName(file.name), { type: "image/jpeg", lastModified: file.lastModified });
  } catch (error) {
    console.warn("[inline-image] 压缩失败，按原图上传", error);
    return file;
  }
}
