// Page-wide flags of the instance, read outside components; updated whenever a memo-related setting arrives.
import type { InstanceSetting_MemoRelatedSetting } from "../service/api";

export const instanceFlags = { disallowPublicVisibility: false };

export function updateInstanceFlags(memoRelated: InstanceSetting_MemoRelatedSetting | undefined): void {
  if (memoRelated) instanceFlags.disallowPublicVisibility = memoRelated.disallowPublicVisibility;
}
