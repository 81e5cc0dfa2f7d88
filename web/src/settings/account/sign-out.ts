// Signing out from the settings: the session ends, local storage keeps only its retained keys, and
// the page moves to sign-in.
import { isInShell } from "../../frame/native";
import { clearLocalStorageExceptRetained } from "../../kit";
import { signInLocation } from "../../frame/service/session";

export async function signOutAndLeave(logout: () => Promise<void>): Promise<void> {
  await logout();
  clearLocalStorageExceptRetained();
  window.location.replace(signInLocation(window.location, isInShell()));
}
