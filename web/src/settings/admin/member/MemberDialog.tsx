// Create a user, or change one: the mask names only what the administrator changed, and the
// password only when one was typed.
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { useState } from "react";
import { Dialog, reportError, toast, useT } from "../../../kit";
import { User_Role as Role, type User } from "../../../frame/service/api";
import { userServiceClient } from "../../../frame/service/session/clients";

/** The paths of an edit: "username" and "role" when changed, "password" when typed. */
export function memberMask(user: User, edit: { username: string; password: string; role: Role }): string[] {
  return [
    ...(edit.username !== user.username ? ["username"] : []),
    ...(edit.password ? ["password"] : []),
    ...(edit.role !== user.role ? ["role"] : []),
  ];
}

export function MemberDialog({ user, onClose, onSaved }: { user?: User; onClose(): void; onSaved(): void }) {
  const t = useT();
  const [username, setUsername] = useState(user?.username ?? "");
  const [password, setPassword] = useState("");
  const [role, setRole] = useState(user?.role ?? Role.USER);

  async function save() {
    if (!username || (!user && !password)) {
      toast.error(t("setting.username-password-empty"));
      return;
    }
    try {
      if (user) {
        const paths = memberMask(user, { username, password, role });
        if (paths.length > 0) {
          await userServiceClient.updateUser({
            user: { name: user.name, username, password, role },
            updateMask: create(FieldMaskSchema, { paths }),
          });
        }
      } else {
        await userServiceClient.createUser({ user: { username, password, role } });
      }
      onSaved();
    } catch (e) {
      reportError(e, toast.error, { context: user ? "Update user" : "Create user" });
    }
  }

  return (
    <Dialog open onClose={onClose} title={t(user ? "setting.member-section.edit" : "setting.member-section.create")}>
      <label className="setting-field">
        {t("common.username")}
        <input value={username} autoComplete="off" onChange={(e) => setUsername(e.target.value)} />
      </label>
      <label className="setting-field">
        {t("common.password")}
        <input type="password" autoComplete="new-password" value={password} onChange={(e) => setPassword(e.target.value)} />
      </label>
      <label className="setting-field">
        {t("setting.member-section.role")}
        <select value={role} onChange={(e) => setRole(Number(e.target.value) as Role)}>
          <option value={Role.USER}>{t("setting.member-section.role-user")}</option>
          <option value={Role.ADMIN}>{t("common.admin")}</option>
        </select>
      </label>
      <div className="setting-dialog-actions">
        <button type="button" className="setting-button" onClick={onClose}>
          {t("common.cancel")}
        </button>
        <button type="button" className="setting-button" data-variant="primary" onClick={() => void save()}>
          {t("common.save")}
        </button>
      </div>
    </Dialog>
  );
}
