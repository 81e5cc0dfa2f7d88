// The user queries and mutations on the page's query cache.
import { create, type MessageInitShape } from "@bufbuild/protobuf";
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { UserSchema, type Shortcut, type UserSetting, type UserStats } from "../service/api";
import { loadClients } from "../service/session/load-clients";
import { userKeys } from "../state/user-keys";
import { useCurrentUser } from "./auth-context";
import { writeGeneralSetting, type GeneralSettingWrite } from "./general-setting-write";
import { lastUserStats, rememberUserStats } from "./last-stats";
import { browserTimeZone } from "./TimezoneSync";

const FIVE_MINUTES = 300_000;
const users = async () => (await loadClients()).userServiceClient;
const shortcuts = async () => (await loadClients()).shortcutServiceClient;

export { userKeys };

export function useCurrentUserQuery() {
  return useQuery({
    queryKey: userKeys.currentUser(),
    queryFn: async () => (await (await loadClients()).authServiceClient.getCurrentUser({})).user ?? null,
    staleTime: FIVE_MINUTES,
  });
}

const statsOf = async (name: string) => (await users()).getUserStats({ name, timezone: browserTimeZone(), omitMemoTimestamps: true });

/** The user's statistics; where the service cannot give them, the last known ones (never empty counts). */
export function useUserStats(name: string | undefined) {
  return useQuery({
    queryKey: userKeys.userStats(name ?? ""),
    queryFn: async () => {
      if (!name) throw new Error("Username is required");
      try {
        const stats = await statsOf(name);
        rememberUserStats(name, stats);
        return stats;
      } catch (error) {
        const kept = lastUserStats(name);
        if (kept) return kept;
        throw error;
      }
    },
    staleTime: FIVE_MINUTES,
    refetchOnWindowFocus: false,
    // Offline the read runs (and fails at once) so that the last known counts show.
    networkMode: "always",
    enabled: !!name,
  });
}

/** The user's notifications; `fresh` reads them again when the caller mounts, even inside the 30 s. */
export function useNotifications({ fresh = false }: { fresh?: boolean } = {}) {
  const user = useCurrentUser();
  return useQuery({
    queryKey: userKeys.notifications(user?.name),
    queryFn: async () => {
      if (!user) throw new Error("Cannot fetch notifications: no authenticated user");
      return (await (await users()).listUserNotifications({ parent: user.name })).notifications;
    },
    staleTime: 30_000,
    enabled: !!user,
    refetchOnMount: fresh ? "always" : true,
  });
}

/** Tag counts summed over several users' statistics. */
export function sumTagCounts(stats: readonly Pick<UserStats, "tagCount">[]): Record<string, number> {
  const total: Record<string, number> = {};
  for (const { tagCount } of stats) for (const [tag, count] of Object.entries(tagCount)) total[tag] = (total[tag] ?? 0) + count;
  return total;
}

/** The current user's tag counts when `enabled`, else the counts summed over all users. */
export function useTagCounts(enabled = false) {
  const user = useCurrentUser();
  const own = useUserStats(enabled ? user?.name : undefined);
  const all = useQuery({
    queryKey: [...userKeys.stats(), "tagCounts", "all"],
    queryFn: async () => sumTagCounts((await (await users()).listAllUserStats({})).stats),
    staleTime: 120_000,
    enabled: !enabled,
  });
  if (!enabled) return all;
  return { ...own, data: own.data ? { ...own.data.tagCount } : own.data };
}

export function useUpdateUser() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: async ({ user, updateMask }: { user: MessageInitShape<typeof UserSchema>; updateMask: string[] }) =>
      (await users()).updateUser({ user: create(UserSchema, user), updateMask: { paths: updateMask } }),
    onSuccess: (user) => {
      client.setQueryData(userKeys.detail(user.name), user);
      void client.invalidateQueries({ queryKey: userKeys.currentUser() });
    },
  });
}

export function useUpdateUserGeneralSetting(userName: string | undefined) {
  const client = useQueryClient();
  return useMutation({
    networkMode: "always",
    mutationFn: (write: GeneralSettingWrite) => writeGeneralSetting(userName, write),
    onSuccess: (_, write) => {
      const onlyTheme = write.updateMask.length === 1 && write.updateMask[0] === "theme";
      if (!onlyTheme) void client.invalidateQueries({ queryKey: userKeys.settingsAll() });
    },
  });
}

export function useUserSettings(parent: string | undefined) {
  return useQuery({
    queryKey: userKeys.settings(parent ?? ""),
    queryFn: async (): Promise<{ settings: UserSetting[]; shortcuts: Shortcut[] }> => {
      if (!parent) return { settings: [], shortcuts: [] };
      const [settings, saved] = await Promise.all([
        users().then((c) => c.listUserSettings({ parent })),
        shortcuts().then((c) => c.listShortcuts({ parent })),
      ]);
      return { settings: settings.settings, shortcuts: saved.shortcuts };
    },
    enabled: parent !== undefined,
  });
}
