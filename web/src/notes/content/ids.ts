/** The resource-name prefix of memo records: a memo's name is this prefix followed by its uid. */
export const memoNamePrefix = "rarid/";

/** The resource-name prefix of attachment records. */
export const attachmentNamePrefix = "attachments/";

const UID_CHARS = /^[A-Za-z0-9-]+$/;
const ATTACHMENT_NAME = /^attachments\/[A-Za-z0-9_-]+$/;

/** A memo uid: letters, digits and "-", beginning and ending with a letter or digit. */
export function isMemoUid(text: string): boolean {
  return UID_CHARS.test(text) && !text.startsWith("-") && !text.endsWith("-");
}

/** An attachment name: "attachments/" followed by letters, digits, "_" and "-". Checked before a name reaches a path or a URL. */
export function isAttachmentName(text: string): boolean {
  return ATTACHMENT_NAME.test(text);
}

const ID_ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const ID_LENGTH = 22;

/** Fills a byte array from the platform's cryptographic random source. */
export type RandomBytes = (length: number) => Uint8Array;

const cryptoBytes: RandomBytes = (length) => crypto.getRandomValues(new Uint8Array(length));

/** A new id for a memo or an attachment made on this device: 22 characters, each one random byte modulo 62 into digits, upper-case, lower-case letters. */
export function newDeviceId(randomBytes: RandomBytes = cryptoBytes): string {
  let id = "";
  for (const byte of randomBytes(ID_LENGTH)) id += ID_ALPHABET[byte % ID_ALPHABET.length];
  return id;
}
