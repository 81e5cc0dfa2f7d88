// The "member" administration section: every user of the instance, with create, edit, archive,
// restore and delete. The service refuses all of it to anyone but an administrator.
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useState } from "react";
import { useAuth, userKeys } from "../../../frame/session";
import { Menu, reportError, toast, useT, ConfirmDialog } from "../../../kit";
import { State, User_Role as Role, type User } from "../../../frame/service/api";
import { userServiceClient } from "../../../frame/service/session/clients";
import { SectionFrame, SettingGroup } from "../../shell/SettingGroup";
import { MemberDialog } from "./MemberDialog";

type Pending = { kind: "archive" | "delete"; user: User };

export function MemberSection() {
  const t = useT();
  const me = useAuth().currentUser?.name;
  const queries = useQueryClient();
  const [users, setUsers] = useState<User[]>([]);
  const [editing, setEditing] = useState<User | "new">();
  const [pending, setPending] = useState<Pending>();
  const [running, setRunning] = useState(false);

  const reload = () =>
    userServiceClient.listUsers({}).then(
      (r) => setUsers(r.users),
      (e) => reportError(e, toast.error),
    );
  useEffect(() => void reload(), []);

  async function setState(user: User, state: State) {
    try {
      await userServiceClient.updateUser({ user: { name: user.name, state }, updateMask: create(FieldMaskSchema, { paths: ["state"] }) });
    } catch (e) {
      reportError(e, toast.error, { context: "Update user" });
    }
    await reload();
  }

  async function confirm({ kind, user }: Pending) {
    setRunning(true);
    if (kind === "archive") await setState(user, State.ARCHIVED);
    else {
      try {
        await userServiceClient.deleteUser({ name: user.name });
        queries.removeQueries({ queryKey: userKeys.detail(user.name) });
        queries.removeQueries({ queryKey: userKeys.userStats(user.name) });
      } catch (e) {
        reportError(e, toast.error, { context: "Delete user" });
      }
      await reload();
    }
    setRunning(false);
    setPending(undefined);
  }

  return (
    <SectionFrame
      title={t("setting.member")}
      actions={
        <button type="button" className="setting-button" onClick={() => setEditing("new")}>
          {t("setting.member-section.create")}
        </button>
      }
    >
      <SettingGroup>
        <table className="setting-table">
          <thead>
            <tr>
              <th>{t("common.username")}</th>
              <th>{t("setting.member-section.role")}</th>
              <th>{t("setting.member-section.nickname")}</th>
              <th>{t("setting.member-section.email")}</th>
              <th />
            </tr>
          </thead>
          <tbody>
            {users.map((user) => (
              <tr key={user.name}>
                <td>
                  {user.username}
                  {user.state === State.ARCHIVED && ` (${t("common.archived")})`}
                </td>
                <td>{t(user.role === Role.ADMIN ? "common.admin" : "setting.member-section.role-user")}</td>
                <td>{user.displayName}</td>
                <td>{user.email}</td>
                <td>
                  {user.name === me ? (
                    t("common.yourself")
                  ) : (
                    <Menu
                      label={t("setting.member-section.actions", { username: user.username })}
                      trigger="⋯"
                      items={
                        user.state === State.ARCHIVED
                          ? [
                              {
                                key: "restore",
                                label: t("setting.member-section.restore"),
                                onSelect: () => void setState(user, State.NORMAL),
                              },
                              {
                                key: "delete",
                                label: t("setting.member-section.delete"),
                                danger: true,
                                onSelect: () => setPending({ kind: "delete", user }),
                              },
                            ]
                          : [
                              { key: "edit", label: t("setting.member-section.edit"), onSelect: () => setEditing(user) },
                              {
                                key: "archive",
                                label: t("setting.member-section.archive"),
                                onSelect: () => setPending({ kind: "archive", user }),
                              },
                            ]
                      }
                    />
                  )}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </SettingGroup>
      {editing && (
        <MemberDialog
          user={editing === "new" ? undefined : editing}
          onClose={() => setEditing(undefined)}
          onSaved={() => {
            setEditing(undefined);
            void reload();
          }}
        />
      )}
      {pending && (
        <ConfirmDialog
          title={t(`setting.member-section.${pending.kind}-warning`, { username: pending.user.username })}
          confirmLabel={t("common.confirm")}
          destructive
          busy={running}
          onConfirm={() => void confirm(pending)}
          onClose={() => setPending(undefined)}
        >
          <p>{t(`setting.member-section.${pending.kind}-warning-description`)}</p>
        </ConfirmDialog>
      )}
    </SectionFrame>
  );
}
