// Whether a font family is installed on the machine: the same text drawn with the family and with a
// family that cannot exist gives different pixels when it is.

const SAMPLE = "mmmiiiwwwHOgq";
const cache = new Map<string, boolean>();

/** FNV-1a over the red channel of every pixel. */
function redHash(data: Uint8ClampedArray): number {
  let hash = 2166136261;
  for (let i = 0; i < data.length; i += 4) {
    hash ^= data[i]!;
    hash = Math.imul(hash, 16777619) >>> 0;
  }
  return hash;
}

function draw(context: CanvasRenderingContext2D, fontList: string): number {
  context.fillStyle = "#fff";
  context.fillRect(0, 0, 340, 52);
  context.fillStyle = "#000";
  context.textBaseline = "top";
  context.font = `32px ${fontList}`;
  context.fillText(SAMPLE, 1, 1);
  return redHash(context.getImageData(0, 0, 340, 52).data);
}

function probe(family: string): boolean {
  let context: CanvasRenderingContext2D | null = null;
  try {
    const canvas = document.createElement("canvas");
    canvas.width = 340;
    canvas.height = 52;
    context = canvas.getContext("2d", { willReadFrequently: true });
  } catch {
    context = null;
  }
  if (!context) return true;
  return draw(context, `"${family}",monospace`) !== draw(context, '"quilvane-no-such-family-0",monospace');
}

/** Cached for the life of the page; without a drawing context every family counts as installed. */
export function isFamilyOnMachine(family: string): boolean {
  let known = cache.get(family);
  if (known === undefined) {
    known = probe(family);
    cache.set(family, known);
  }
  return known;
}
