// The signed-in user's avatar, a service file behind the access token: loaded once the user is known,
// shown from the protected-media loader's cache.
import { loadMediaPlaybackUrl, useMediaPlaybackUrl } from "../service/media";
import type { User } from "../service/api";
import { resolveFileUrl } from "../service/session";

const avatarAddress = (user: Pick<User, "avatarUrl"> | undefined) => (user?.avatarUrl ? resolveFileUrl(user.avatarUrl) : undefined);

export function warmAvatar(user: Pick<User, "avatarUrl">): void {
  const url = avatarAddress(user);
  if (url) void loadMediaPlaybackUrl(url);
}

/** The URL to show the avatar with, or none (no avatar, or still loading). */
export function useAvatarUrl(user: Pick<User, "avatarUrl"> | undefined): string | undefined {
  return useMediaPlaybackUrl(avatarAddress(user));
}
