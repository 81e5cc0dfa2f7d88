// The inbox's reads and writes: the user's notifications with their activities, the read
// state and deletion. Every write refreshes the notification list.
import { timestampMs } from "@bufbuild/protobuf/wkt";
import { useMutation, useQueries, useQueryClient } from "@tanstack/react-query";
import { useCurrentUser } from "../../frame/session";
import { userKeys } from "../../frame/state/user-keys";
import { UserNotification_Status, type UserNotification } from "../../frame/service/api";
import { activityServiceClient, userServiceClient } from "../../frame/service/session/clients";

export type InboxFilter = "all" | "unread" | "archived";

export const isUnread = (n: UserNotification) => n.status === UserNotification_Status.UNREAD;

/** The notifications the filter keeps, newest first. */
export function filterNotifications(list: readonly UserNotification[], filter: InboxFilter): UserNotification[] {
  const kept = list.filter((n) => filter === "all" || (filter === "unread") === isUnread(n));
  const ms = (n: UserNotification) => (n.createTime ? timestampMs(n.createTime) : 0);
  return kept.sort((a, b) => ms(b) - ms(a));
}

/** The activity behind each notification, in the same order (undefined while loading or missing). */
export function useActivities(list: readonly UserNotification[]) {
  return useQueries({
    queries: list.map((n) => ({
      queryKey: ["activity", n.activityId],
      queryFn: () => activityServiceClient.getActivity({ name: `activities/${n.activityId}` }),
      enabled: !!n.activityId,
      staleTime: Infinity,
    })),
  }).map((q) => q.data);
}

export function useInboxWrites() {
  const client = useQueryClient();
  const user = useCurrentUser();
  const refresh = () => client.invalidateQueries({ queryKey: userKeys.notifications(user?.name) });
  const archive = useMutation({
    mutationFn: (names: readonly string[]) =>
      Promise.all(
        names.map((name) =>
          userServiceClient.updateUserNotification({
            notification: { name, status: UserNotification_Status.ARCHIVED },
            updateMask: { paths: ["status"] },
          }),
        ),
      ),
    onSettled: refresh,
  });
  const remove = useMutation({
    mutationFn: (name: string) => userServiceClient.deleteUserNotification({ name }),
    onSettled: refresh,
  });
  return {
    archive: (names: readonly string[]) => archive.mutate(names),
    /** True while an archive write runs. */
    archiving: archive.isPending,
    remove: (name: string) => remove.mutate(name),
  };
}
