// The rules of the instance-setting forms: the content length limit and a storage setting's validity.
import { InstanceSetting_StorageSetting_StorageType as StorageType, type InstanceSetting_StorageSetting } from "../../frame/service/api";

export const CONTENT_LENGTH_MAX = 16_000;

/** The limit a typed text gives: digits only, a safe whole number from 0 to 16,000; else none. */
export function parseContentLengthLimit(text: string): number | undefined {
  if (!/^\d+$/.test(text)) return undefined;
  const n = Number(text);
  return Number.isSafeInteger(n) && n <= CONTENT_LENGTH_MAX ? n : undefined;
}

/** The upload limit a typed text gives; non-numeric input counts as 0. */
export function parseUploadLimit(text: string): bigint {
  return /^\d+$/.test(text.trim()) ? BigInt(text.trim()) : 0n;
}

export function storageValid(s: InstanceSetting_StorageSetting): boolean {
  if (s.uploadSizeLimitMb <= 0n) return false;
  if (s.storageType === StorageType.LOCAL) return s.filepathTemplate.trim() !== "";
  if (s.storageType === StorageType.S3) {
    const c = s.s3Config;
    return !!c && [c.accessKeyId, c.accessKeySecret, c.endpoint, c.region, c.bucket].every((v) => v.trim() !== "");
  }
  return true;
}
