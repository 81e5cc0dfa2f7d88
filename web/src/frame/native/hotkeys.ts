// Application commands that re-register the global hotkeys; `accelerator` is in the shell's syntax
// ("CommandOrControl+Shift+N"), see menu/accelerator.
import { invoke } from "./bridge";

export const syncQuickMemoGlobalShortcut = (accelerator: string) => invoke<null>("sync_quick_memo_global_shortcut", { accelerator });
export const syncAppLockGlobalShortcut = (accelerator: string) => invoke<null>("sync_app_lock_global_shortcut", { accelerator });
