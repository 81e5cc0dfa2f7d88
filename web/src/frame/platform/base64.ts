// A blob's bytes as base64 text, the form bytes cross the bridge in.
import { bytesToBase64 } from "../native/base64";

export async function blobToBase64(blob: Blob): Promise<string> {
  return bytesToBase64(new Uint8Array(await blob.arrayBuffer()));
}
