// The effective key bindings of the signed-in user, and the writes that change them. The cached
// overrides change at once and go back when the write fails; they are refetched either way.
import { useMutation, useQuery, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { useCurrentUser } from "../frame/session";
import { effectiveBindings, fetchOverrides, withBinding, writeOverrides, type BindingMap, type ShortcutOverride } from "./bindings";
import { SHORTCUTS, type ShortcutEntry } from "./registry";

export const shortcutBindingsKey = (userName: string) => ["userSetting", "keyboardShortcuts", userName] as const;

const NONE: ShortcutOverride[] = [];

export interface ShortcutBindings {
  bindings: BindingMap;
  overrides: readonly ShortcutOverride[];
  registry: readonly ShortcutEntry[];
}

export function useShortcutBindings(): ShortcutBindings {
  const userName = useCurrentUser()?.name ?? "";
  const query = useQuery({
    queryKey: shortcutBindingsKey(userName),
    queryFn: () => fetchOverrides(userName),
    staleTime: 30_000,
    enabled: userName !== "",
  });
  const overrides = query.data ?? NONE;
  const bindings = useMemo(() => effectiveBindings(overrides), [overrides]);
  return { bindings, overrides, registry: SHORTCUTS };
}

async function optimisticWrite(client: QueryClient, userName: string, next: (current: ShortcutOverride[]) => ShortcutOverride[]) {
  const key = shortcutBindingsKey(userName);
  await client.cancelQueries({ queryKey: key });
  const previous = client.getQueryData<ShortcutOverride[]>(key) ?? [];
  const overrides = next(previous);
  client.setQueryData(key, overrides);
  try {
    await writeOverrides(userName, overrides);
  } catch (error) {
    client.setQueryData(key, previous);
    throw error;
  } finally {
    void client.invalidateQueries({ queryKey: key });
  }
}

/** Binds one shortcut; the platform default removes the user's own binding. */
export function useSaveShortcut() {
  const client = useQueryClient();
  const userName = useCurrentUser()?.name ?? "";
  return useMutation({
    mutationFn: ({ id, combo }: { id: string; combo: string }) =>
      optimisticWrite(client, userName, (current) => withBinding(current, id, combo)),
  });
}

export function useResetShortcuts() {
  const client = useQueryClient();
  const userName = useCurrentUser()?.name ?? "";
  return useMutation({ mutationFn: () => optimisticWrite(client, userName, () => []) });
}
