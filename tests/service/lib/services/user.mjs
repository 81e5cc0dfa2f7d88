import { connect, pb, protobuf } from "../deps.mjs";
import { secondsOf, tsFromSeconds } from "../store.mjs";
import { dayCounts } from "./day-counts.mjs";
import { fieldKey, maskPaths } from "./mask.mjs";
import { optionalUser, requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { clone, create } = protobuf;

const USER_FIELDS = ["username", "email", "display_name", "avatar_url", "description", "password"];
/** What an administrator may change on another user's record. */
const ADMIN_FIELDS = ["username", "password", "role", "state"];
const GENERAL_FIELDS = Object.keys(pb.UserSetting_GeneralSettingSchema.field).map((k) =>
  pb.UserSetting_GeneralSettingSchema.field[k].name,
);

/** @param {import("../store.mjs").Store} store */
export function userService(store) {
  /** @param {string} name @param {any} ctx the caller may read and change only their own records */
  const self = (name, ctx) => {
    const user = requireUser(store, ctx.requestHeader);
    if (name !== user) throw new ConnectError(`user not found: ${name}`, Code.NotFound);
    return /** @type {NonNullable<ReturnType<typeof store.users.get>>} */ (store.users.get(user));
  };
  /** @param {any} ctx only an administrator gets past */
  const admin = (ctx) => {
    const caller = store.users.get(requireUser(store, ctx.requestHeader))?.user;
    if (caller?.role !== pb.User_Role.ADMIN) throw new ConnectError("permission denied", Code.PermissionDenied);
    return caller;
  };
  /** @param {string} name */
  const existing = (name) => {
    const entry = store.users.get(name);
    if (!entry) throw new ConnectError(`user not found: ${name}`, Code.NotFound);
    return entry;
  };

  /** @param {string} user */
  const generalSetting = (user) =>
    create(pb.UserSettingSchema, {
      name: `${user}/settings/GENERAL`,
      value: { case: "generalSetting", value: clone(pb.UserSetting_GeneralSettingSchema, /** @type {any} */ (store.users.get(user)).general) },
    });

  /** The user's key bindings, kept once written. @param {string} user @param {any} value */
  const keyboardSetting = (user, value) =>
    create(pb.UserSettingSchema, {
      name: `${user}/settings/KEYBOARD_SHORTCUTS`,
      value: { case: "keyboardShortcutsSetting", value: clone(pb.UserSetting_KeyboardShortcutsSettingSchema, value) },
    });

  return {
    /**
     * Account creation: an ordinary user, unless an administrator asks for an administrator; a
     * taken user name is refused. @param {any} req @param {any} ctx
     */
    createUser(req, ctx) {
      const { username = "", password = "" } = req.user ?? {};
      const caller = optionalUser(store, ctx.requestHeader);
      const byAdmin = caller !== undefined && store.users.get(caller)?.user.role === pb.User_Role.ADMIN;
      const role = byAdmin && req.user?.role === pb.User_Role.ADMIN ? "ADMIN" : "USER";
      if (!username || !password) throw new ConnectError("username and password are required", Code.InvalidArgument);
      if (store.userByUsername(username)) throw new ConnectError(`user ${username} already exists`, Code.AlreadyExists);
      return clone(pb.UserSchema, store.addUser({ username, password, role }));
    },
    /** Every user, for administrators. @param {any} _req @param {any} ctx */
    listUsers(_req, ctx) {
      admin(ctx);
      return { users: [...store.users.values()].map((e) => clone(pb.UserSchema, e.user)) };
    },
    /** @param {any} req @param {any} ctx */
    deleteUser(req, ctx) {
      const caller = admin(ctx);
      if (req.name === caller.name) throw new ConnectError("cannot delete yourself", Code.InvalidArgument);
      existing(req.name);
      store.users.delete(req.name);
      return {};
    },
    /** @param {any} req @param {any} ctx */
    getUser(req, ctx) {
      return clone(pb.UserSchema, self(req.name, ctx).user);
    },
    /** @param {any} req @param {any} ctx */
    updateUser(req, ctx) {
      const name = req.user?.name ?? "";
      const own = name === requireUser(store, ctx.requestHeader);
      if (!own) admin(ctx);
      const entry = own ? self(name, ctx) : existing(name);
      for (const path of maskPaths(req.updateMask, own ? USER_FIELDS : ADMIN_FIELDS)) {
        if (path === "password") entry.password = req.user.password;
        else entry.user[fieldKey(path)] = req.user[fieldKey(path)];
      }
      entry.user.updateTime = tsFromSeconds(store.clock.tick());
      return clone(pb.UserSchema, entry.user);
    },
    /** @param {any} req @param {any} ctx */
    getUserSetting(req, ctx) {
      const [users, id, , key] = req.name.split("/");
      const entry = /** @type {any} */ (self(`${users}/${id}`, ctx));
      if (key === "KEYBOARD_SHORTCUTS" && entry.keyboardShortcuts) return keyboardSetting(`${users}/${id}`, entry.keyboardShortcuts);
      if (key !== "GENERAL") throw new ConnectError(`setting not found: ${req.name}`, Code.NotFound);
      return generalSetting(`${users}/${id}`);
    },
    /** @param {any} req @param {any} ctx */
    updateUserSetting(req, ctx) {
      const [users, id, , key] = (req.setting?.name ?? "").split("/");
      const entry = self(`${users}/${id}`, ctx);
      if (key === "KEYBOARD_SHORTCUTS" && req.setting.value.case === "keyboardShortcutsSetting") {
        if (!(req.updateMask?.paths ?? []).includes("value")) throw new ConnectError("update mask must name value", Code.InvalidArgument);
        /** @type {any} */ (entry).keyboardShortcuts = clone(pb.UserSetting_KeyboardShortcutsSettingSchema, req.setting.value.value);
        return keyboardSetting(`${users}/${id}`, /** @type {any} */ (entry).keyboardShortcuts);
      }
      if (key !== "GENERAL" || req.setting.value.case !== "generalSetting") {
        throw new ConnectError("only the general setting is kept here", Code.InvalidArgument);
      }
      const paths = maskPaths(
        req.updateMask,
        GENERAL_FIELDS.flatMap((f) => [f, `general_setting.${f}`]),
      ).map((p) => p.replace(/^general_setting\./, ""));
      for (const path of paths) entry.general[fieldKey(path)] = req.setting.value.value[fieldKey(path)];
      return generalSetting(entry.user.name);
    },
    /** @param {any} req @param {any} ctx */
    listUserSettings(req, ctx) {
      self(req.parent, ctx);
      return { settings: [generalSetting(req.parent)] };
    },
    /** @param {any} req @param {any} ctx */
    getUserStats(req, ctx) {
      const { user } = self(req.name, ctx);
      const rarid = [...store.rarid.values()]
        .map((e) => e.memo)
        .filter((m) => m.creator === user.name && m.parent === undefined && m.state === pb.State.NORMAL);
      /** @type {Record<string, number>} */
      const tagCount = {};
      for (const m of rarid) for (const t of m.tags) tagCount[t] = (tagCount[t] ?? 0) + 1;
      // A memo counts once towards every branch its tags lie in: "a/b" counts for "a" and "a/b".
      const tagBranchCount = {};
      for (const m of rarid) {
        const branches = new Set(m.tags.flatMap((/** @type {string} */ t) => t.split("/").map((_, i, parts) => parts.slice(0, i + 1).join("/"))));
        for (const b of branches) tagBranchCount[b] = (tagBranchCount[b] ?? 0) + 1;
      }
      const times = (/** @type {string} */ key) =>
        req.omitMemoTimestamps ? [] : rarid.map((m) => tsFromSeconds(secondsOf(m[key])));
      const days = (/** @type {string} */ key) => dayCounts(rarid.map((m) => secondsOf(m[key])), req.timezone);
      return {
        name: user.name,
        tagCount,
        tagBranchCount,
        totalMemoCount: rarid.length,
        pinnedRarid: rarid.filter((m) => m.pinned).map((m) => m.name),
        memoTypeStats: {
          linkCount: rarid.filter((m) => m.property?.hasLink).length,
          codeCount: rarid.filter((m) => m.property?.hasCode).length,
          todoCount: rarid.filter((m) => m.property?.hasTaskList).length,
          undoCount: rarid.filter((m) => m.property?.hasIncompleteTasks).length,
        },
        memoDisplayTimestamps: times("displayTime"),
        memoCreateTimestamps: times("createTime"),
        memoUpdateTimestamps: times("updateTime"),
        memoDisplayDayCounts: days("displayTime"),
        memoCreateDayCounts: days("createTime"),
        memoUpdateDayCounts: days("updateTime"),
      };
    },
  };
}
