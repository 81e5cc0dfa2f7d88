// Test support: the web view's font parts in jsdom. A stand-in for FontFace that accepts what starts
// with a font signature, document.fonts recording the added families, and files that read back as bytes.
import { Blob as NodeBlob, File as NodeFile } from "node:buffer";
import { vi } from "vitest";

export const SIGNATURES = ["wOF2", "wOFF", "OTTO", "true", "\0\u0001\0\0"];

class FakeFontFace {
  constructor(
    readonly family: string,
    private readonly bytes: ArrayBuffer,
  ) {}
  async load() {
    const head = String.fromCharCode(...new Uint8Array(this.bytes).subarray(0, 4));
    if (!SIGNATURES.includes(head)) throw new DOMException("A network error occurred.", "NetworkError");
    return this;
  }
}

/** Installs the stand-ins; answers the list of families added to the document. */
export function installFontParts(): string[] {
  const added: string[] = [];
  vi.stubGlobal("FontFace", FakeFontFace);
  // jsdom's files cannot be read back as bytes; the web view's can, like Node's.
  vi.stubGlobal("Blob", NodeBlob);
  vi.stubGlobal("File", NodeFile);
  Object.defineProperty(document, "fonts", { configurable: true, value: { add: (face: FakeFontFace) => added.push(face.family) } });
  return added;
}
