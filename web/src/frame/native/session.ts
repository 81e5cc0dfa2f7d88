// Application commands of the native token store: the access token mirror and the refresh token file.
import { invoke } from "./bridge";

/** [token, expiry]; either may be null when nothing is stored. */
export const getToken = () => invoke<[string | null, string | null]>("get_token");
export const saveToken = (token: string, expires: string) => invoke<null>("save_token", { token, expires });
export const clearToken = () => invoke<null>("clear_token");

/** The stored refresh token; a failed call reads as none. */
export async function getRefreshToken(): Promise<string | null> {
  try {
    const answer = await invoke<unknown>("get_refresh_token");
    return typeof answer === "string" ? answer : null;
  } catch {
    return null;
  }
}
export const saveRefreshToken = (token: string) => invoke<null>("save_refresh_token", { token });
export const clearRefreshToken = () => invoke<null>("clear_refresh_token");
