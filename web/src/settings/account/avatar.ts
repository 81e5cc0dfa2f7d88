// A picked avatar as a data URL: scaled to at most 256 px on its longer side at quality 0.85, or the
// file unchanged when scaling fails.

const MAX_SIDE = 256;

const readDataUrl = (blob: Blob) =>
  new Promise<string>((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("avatar: cannot read the file"));
    reader.readAsDataURL(blob);
  });

async function scaled(file: File): Promise<Blob> {
  const bitmap = await createImageBitmap(file);
  const ratio = Math.min(1, MAX_SIDE / Math.max(bitmap.width, bitmap.height));
  const canvas = document.createElement("canvas");
  canvas.width = Math.max(1, Math.round(bitmap.width * ratio));
  canvas.height = Math.max(1, Math.round(bitmap.height * ratio));
  const context = canvas.getContext("2d");
  if (!context) throw new Error("avatar: no drawing context");
  context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
  bitmap.close();
  return new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("avatar: cannot encode"))), "image/jpeg", 0.85),
  );
}

export async function avatarDataUrl(file: File): Promise<string> {
  let blob: Blob = file;
  try {
    blob = await scaled(file);
  } catch (e) {
    console.warn("[settings] avatar kept unscaled:", e);
  }
  return readDataUrl(blob);
}
