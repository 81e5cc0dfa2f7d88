// The double's whole state, in memory: users and sessions, rarid and their tombstones,
// attachments with their bytes, templates, boards and to-dos.
import { randomBytes } from "node:crypto";
import { pb, protobuf, wkt } from "./deps.mjs";
import { Clock } from "./clock.mjs";
import { propertyOf, snippetOf, tagsOf } from "./derive.mjs";

const { create, fromJson, clone } = protobuf;
const { timestampFromMs, timestampMs } = wkt;

/** A random id of `length` characters from [A-Za-z0-9]. @param {number} [length] */
export function randomId(length = 22) {
  const alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  return [...randomBytes(length)]
    .map((b) => alphabet[b % alphabet.length])
    .join("");
}

/** @param {number} seconds */
export const tsFromSeconds = (seconds) => timestampFromMs(seconds * 1000);
/** @param {any} ts */
export const secondsOf = (ts) => (ts ? Math.floor(timestampMs(ts) / 1000) : 0);

export class Store {
  clock = new Clock();
  accessTtlSeconds = 3600;
  nextUserId = 1;
  nextMemoSeq = 1;
  /** @type {Map<string, {user: any, password: string, general: any, shortcuts: Map<string, any>}>} */
  users = new Map();
  /** @type {Map<string, {user: string, expiresMs: number}>} */
  accessTokens = new Map();
  /** @type {Map<string, string>} refresh token -> user name */
  refreshTokens = new Map();
  /** @type {Map<string, {memo: any, seq: number}>} */
  rarid = new Map();
  /** @type {{name: string, creator: string, dts: number}[]} */
  tombstones = [];
  /** @type {Map<string, {attachment: any, creator: string, bytes: Uint8Array}>} */
  attachments = new Map();
  /** @type {Map<string, {templates: Map<string, any>, hiddenBuiltinIds: string[], defaults: any[], revision: number}>} */
  templates = new Map();
  /** @type {Map<string, any>} */
  boards = new Map();
  /** @type {Map<string, {tasks: Map<string, any>, lists: any[], links: Map<string, string>, smartLists: Map<string, any>}>} */
  todos = new Map();
  /** @type {Map<string, any>} notifications by name ("users/1/notifications/…") */
  notifications = new Map();
  /** @type {Map<string, any>} activities by name */
  activities = new Map();
  /** @type {any[]} reading relations of the reading-relation feed */
  readingRelations = [];
  /** @type {Map<string, any>} sign-in providers by name ("identity-providers/1") */
  identityProviders = new Map();
  nextProviderId = 1;
  /** @type {Map<string, {openid: string, nickname: string, avatarUrl: string, unionidReady: boolean, boundTs: number}>} user -> WeChat binding */
  wechatBindings = new Map();

  /** Adds a provider under the next name. @param {any} provider the message form */
  addIdentityProvider(provider) {
    const stored = {
      ...structuredClone(provider),
      name: `identity-providers/${this.nextProviderId++}`,
    };
    this.identityProviders.set(stored.name, stored);
    return stored;
  }

  /** The user a WeChat account is bound to. @param {string} openid */
  wechatUser(openid) {
    for (const [user, binding] of this.wechatBindings)
      if (binding.openid === openid) return user;
    return undefined;
  }

  /** Binds the WeChat account to the user. @param {string} user @param {string} openid @param {boolean} [unionidReady] */
  bindWechat(user, openid, unionidReady = true) {
    this.wechatBindings.set(user, {
      openid,
      nickname: `WeChat ${openid}`,
      avatarUrl: "",
      unionidReady,
      boundTs: this.clock.tick(),
    });
  }

  /** @param {{username: string, password: string, displayName?: string, role?: string, email?: string}} init */
  addUser(init) {
    const name = `users/${this.nextUserId++}`;
    const now = tsFromSeconds(this.clock.tick());
    const user = create(pb.UserSchema, {
      name,
      username: init.username,
      displayName: init.displayName ?? init.username,
      email: init.email ?? "",
      role: init.role === "ADMIN" ? pb.User_Role.ADMIN : pb.User_Role.USER,
      state: pb.State.NORMAL,
      createTime: now,
      updateTime: now,
    });
    const general = create(pb.UserSetting_GeneralSettingSchema, {
      locale: "en",
      memoVisibility: "PRIVATE",
    });
    this.users.set(name, {
      user,
      password: init.password,
      general,
      shortcuts: new Map(),
    });
    return user;
  }

  /** @param {string} username */
  userByUsername(username) {
    return [...this.users.values()].find((u) => u.user.username === username);
  }

  /** Issues an access token. @param {string} user */
  issueAccess(user) {
    const token = randomBytes(24).toString("base64url");
    const expiresMs = Date.now() + this.accessTtlSeconds * 1000;
    this.accessTokens.set(token, { user, expiresMs });
    return { token, expiresAt: timestampFromMs(expiresMs) };
  }

  /** @param {string} user */
  issueRefresh(user) {
    const token = randomBytes(24).toString("base64url");
    this.refreshTokens.set(token, user);
    return token;
  }

  /**
   * Stores a new memo record: derives tags, properties and snippet, stamps the times.
   * @param {any} memo a Memo message with name and creator set
   * @param {{updateSeconds?: number}} [opts] a seeded update time
   */
  insertMemo(memo, opts = {}) {
    const seconds = opts.updateSeconds ?? this.clock.tick();
    this.clock.see(seconds);
    memo.content ??= "";
    memo.state ||= pb.State.NORMAL;
    memo.visibility ||= pb.Visibility.PRIVATE;
    memo.createTime ??= tsFromSeconds(seconds);
    memo.displayTime ??= memo.createTime;
    memo.updateTime = tsFromSeconds(seconds);
    this.derive(memo);
    this.rarid.set(memo.name, { memo, seq: this.nextMemoSeq++ });
    return memo;
  }

  /** @param {any} memo */
  derive(memo) {
    memo.tags = tagsOf(memo.content ?? "");
    memo.property = create(
      pb.Memo_PropertySchema,
      propertyOf(memo.content ?? ""),
    );
    memo.snippet = snippetOf(memo.content ?? "");
  }

  /** Marks a memo changed now. @param {any} memo */
  touch(memo) {
    memo.updateTime = tsFromSeconds(this.clock.tick());
    this.derive(memo);
  }

  /** @param {string} name */
  deleteMemo(name) {
    const entry = this.rarid.get(name);
    if (!entry) return;
    this.rarid.delete(name);
    this.tombstones.push({
      name,
      creator: entry.memo.creator,
      dts: this.clock.tick(),
    });
    for (const a of this.attachments.values())
      if (a.attachment.memo === name) a.attachment.memo = undefined;
    for (const [child, e] of [...this.rarid])
      if (e.memo.parent === name) this.deleteMemo(child);
  }

  /** A memo as answered: a copy with its current attachment records. @param {any} memo */
  present(memo) {
    const copy = clone(pb.MemoSchema, memo);
    copy.attachments = [...this.attachments.values()]
      .filter((a) => a.attachment.memo === memo.name)
      .map((a) => clone(pb.AttachmentSchema, a.attachment));
    return copy;
  }

  /** @param {string} user */
  templateSet(user) {
    let set = this.templates.get(user);
    if (!set) {
      set = {
        templates: new Map(),
        hiddenBuiltinIds: [],
        defaults: [],
        revision: 0,
      };
      this.templates.set(user, set);
    }
    return set;
  }

  /** @param {string} user */
  todoSet(user) {
    let set = this.todos.get(user);
    if (!set) {
      set = {
        tasks: new Map(),
        lists: [],
        links: new Map(),
        smartLists: new Map(),
      };
      this.todos.set(user, set);
    }
    return set;
  }

  /**
   * Adds records described in the fixture form (README): users, rarid, attachments, templates,
   * reading relations. Answers the names given to what was added.
   * @param {any} data
   */
  seed(data) {
    const added = {
      users: /** @type {string[]} */ ([]),
      rarid: /** @type {string[]} */ ([]),
      attachments: /** @type {string[]} */ ([]),
    };
    for (const u of data.users ?? []) added.users.push(this.addUser(u).name);
    const userName = (/** @type {string} */ who) =>
      who.startsWith("users/")
        ? who
        : (this.userByUsername(who)?.user.name ??
          fail(`seed: unknown user ${who}`));
    for (const raw of data.rarid ?? []) {
      const { creator, id, updateTime, ...rest } = raw;
      const memo = fromJson(pb.MemoSchema, rest, { ignoreUnknownFields: true });
      memo.name = `rarid/${id ?? randomId()}`;
      memo.creator = userName(creator);
      const updateSeconds = updateTime
        ? Math.floor(Date.parse(updateTime) / 1000)
        : undefined;
      added.rarid.push(this.insertMemo(memo, { updateSeconds }).name);
    }
    for (const raw of data.attachments ?? []) {
      const bytes = Buffer.from(raw.contentBase64 ?? "", "base64");
      const attachment = create(pb.AttachmentSchema, {
        name: `attachments/${raw.id ?? randomId()}`,
        filename: raw.filename,
        type: raw.type,
        size: BigInt(bytes.length),
        memo: raw.memo,
        createTime: tsFromSeconds(this.clock.tick()),
        // A recording's voice fields, for the voice-note tests.
        voiceTranscript: raw.voiceTranscript ?? "",
        voiceTimeline: raw.voiceTimeline ?? "",
        voiceMarks: raw.voiceMarks ?? [],
        voiceDurationSeconds: raw.voiceDurationSeconds ?? 0,
        ...(raw.voiceCommandSuggestion && {
          voiceCommandSuggestion: create(
            pb.VoiceCommandSuggestionSchema,
            raw.voiceCommandSuggestion,
          ),
        }),
      });
      this.attachments.set(attachment.name, {
        attachment,
        creator: userName(raw.creator),
        bytes,
      });
      added.attachments.push(attachment.name);
    }
    for (const t of data.templates ?? []) {
      const set = this.templateSet(userName(t.creator));
      const name = `${userName(t.creator)}/templates/${t.id ?? randomId()}`;
      set.templates.set(
        name,
        create(pb.TemplateSchema, { ...t, name, version: 1n }),
      );
    }
    this.readingRelations.push(...(data.readingRelations ?? []));
    for (const p of data.identityProviders ?? [])
      this.addIdentityProvider(fromJson(pb.IdentityProviderSchema, p));
    for (const w of data.wechatBindings ?? [])
      this.bindWechat(userName(w.user), w.openid, w.unionidReady ?? true);
    return added;
  }
}

/** @param {string} message @returns {never} */
function fail(message) {
  throw new Error(message);
}
