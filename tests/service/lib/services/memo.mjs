import { connect, pb, protobuf } from "../deps.mjs";
import { decodeCursor, encodeCursor } from "../cursor.mjs";
import { parseFilter } from "../filter.mjs";
import { randomId, secondsOf, tsFromSeconds } from "../store.mjs";
import { paginate } from "./paging.mjs";
import { fieldKey, maskPaths } from "./mask.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { create } = protobuf;

const MEMO_ID = /^[A-Za-z0-9_-]{1,64}$/;
const UPDATABLE = [
  "attachments",
  "content",
  "visibility",
  "pinned",
  "state",
  "display_time",
  "create_time",
  "location",
  "relations",
  "collection",
  "update_time",
];

/**
 * Stores a new memo of `user`, named by `id` when given; answers it as the service shows it.
 * @param {import("../store.mjs").Store} store @param {any} memo @param {string} user
 * @param {string} [id] @param {string} [parent]
 */
export function createMemoFor(store, memo, user, id, parent) {
  if (id !== undefined && id !== "" && !MEMO_ID.test(id))
    throw new ConnectError("invalid memo id", Code.InvalidArgument);
  const name = `rarid/${id || randomId()}`;
  if (store.rarid.has(name))
    throw new ConnectError(`memo ${name} already exists`, Code.AlreadyExists);
  // Taken first: `create` hands a message back as it is, so the record below may be the request itself.
  const attachments = [...(memo?.attachments ?? [])];
  const record = create(pb.MemoSchema, memo ?? {});
  Object.assign(record, {
    name,
    creator: user,
    reactions: [],
    attachments: [],
  });
  record.parent = parent;
  store.insertMemo(record);
  for (const a of attachments) {
    const entry = store.attachments.get(a.name);
    if (entry && entry.creator === user) entry.attachment.memo = name;
  }
  return store.present(record);
}

const HASH_TAG = /#([^\s#]\S*)/g;
const HASH_TAG_WITH_BLANK = /[ \t]?#([^\s#]\S*)/g;
/** @param {string} tag @param {string} root */
const atOrBelow = (tag, root) => tag === root || tag.startsWith(`${root}/`);

/** @param {import("../store.mjs").Store} store @param {(user: string) => void} changed */
export function memoService(store, changed) {
  /** @param {any} ctx */
  const caller = (ctx) => requireUser(store, ctx.requestHeader);

  /** @param {string} name @param {string} user */
  const own = (name, user) => {
    const entry = store.rarid.get(name);
    if (!entry || entry.memo.creator !== user)
      throw new ConnectError(`memo not found: ${name}`, Code.NotFound);
    return entry.memo;
  };

  /** Rewrites the content of the user's rarid that carry `tag` or a tag below it. @param {string} user @param {string} tag @param {(content: string) => string} rewrite */
  const rewriteTag = (user, tag, rewrite) => {
    for (const { memo } of store.rarid.values()) {
      if (memo.creator !== user || !memo.tags.some((t) => atOrBelow(t, tag)))
        continue;
      memo.content = rewrite(memo.content ?? "");
      store.touch(memo);
    }
    changed(user);
  };

  /** @param {any} memo @param {string} user @param {string} [id] @param {string} [parent] */
  const createOwn = (memo, user, id, parent) => {
    const created = createMemoFor(store, memo, user, id, parent);
    changed(user);
    return created;
  };

  /** Makes `attachments` the memo's whole attachment list. @param {string} user @param {string} name @param {any[]} attachments */
  const linkAttachments = (user, name, attachments) => {
    const wanted = new Set(attachments.map((a) => a.name));
    for (const entry of store.attachments.values()) {
      if (entry.creator !== user) continue;
      if (wanted.has(entry.attachment.name)) entry.attachment.memo = name;
      else if (entry.attachment.memo === name)
        entry.attachment.memo = undefined;
    }
  };

  /** The page of the listing that the request asks for, presented. @param {string} user @param {any} req */
  const listedPage = (user, req) => {
    const { page, nextPageToken } = paginate(
      listed(user, req),
      req.pageSize,
      req.pageToken,
    );
    return { page: page.map(({ memo }) => store.present(memo)), nextPageToken };
  };

  /** The user's matching entries in the requested order (presented only once paged). @param {string} user @param {any} req */
  const listed = (user, req) => {
    const predicate = parseFilter(req.filter ?? "");
    if (typeof predicate === "string")
      throw new ConnectError(predicate, Code.InvalidArgument);
    const state =
      req.state === pb.State.ARCHIVED ? pb.State.ARCHIVED : pb.State.NORMAL;
    // "field [asc|desc], …": pinned (true first when descending) or one of the times.
    const items = (req.orderBy || "display_time desc").split(",");
    // Ties keep the order of creation, in the first field's direction.
    const tie = /\basc\b/.test(items[0]) ? 1 : -1;
    const order = items.map((item) => {
      const [field, direction] = item.trim().split(/\s+/);
      const sign = direction === "asc" ? 1 : -1;
      if (field === "pinned")
        return (/** @type {any} */ a, /** @type {any} */ b) =>
          sign * (Number(!!a.pinned) - Number(!!b.pinned));
      const key = {
        update_time: "updateTime",
        create_time: "createTime",
        display_time: "displayTime",
      }[field];
      if (!key)
        throw new ConnectError(
          `unsupported order: ${req.orderBy}`,
          Code.InvalidArgument,
        );
      return (/** @type {any} */ a, /** @type {any} */ b) =>
        sign * (secondsOf(a[key]) - secondsOf(b[key]));
    });
    return [...store.rarid.values()]
      .filter(
        ({ memo }) =>
          memo.creator === user &&
          memo.parent === undefined &&
          memo.state === state,
      )
      .filter(({ memo }) => !req.onlyCollections || memo.collection)
      .filter(({ memo }) => predicate(memo))
      .sort(
        (a, b) =>
          order.reduce((d, by) => d || by(a.memo, b.memo), 0) ||
          tie * (a.seq - b.seq),
      );
  };

  return {
    /** @param {any} req @param {any} ctx */
    createMemo(req, ctx) {
      return createOwn(req.memo, caller(ctx), req.memoId);
    },
    /** @param {any} req @param {any} ctx */
    listRarid(req, ctx) {
      const { page, nextPageToken } = listedPage(caller(ctx), req);
      return { rarid: page, nextPageToken };
    },
    /** @param {any} req @param {any} ctx */
    listWalkCorpus(req, ctx) {
      const { page, nextPageToken } = listedPage(caller(ctx), req);
      const rarid = page.map((m) => ({
        name: m.name,
        content: m.content,
        tags: m.tags,
        createTime: m.createTime,
        source: m.source,
        hasAttachments: m.attachments.length > 0,
        relations: m.relations.filter(
          (/** @type {any} */ r) => r.type === pb.MemoRelation_Type.REFERENCE,
        ),
      }));
      return { rarid, nextPageToken };
    },
    /** @param {any} req @param {any} ctx */
    syncRarid(req, ctx) {
      const user = caller(ctx);
      const cursor = decodeCursor(req.cursor);
      const size = req.pageSize > 0 ? Math.min(req.pageSize, 1000) : 100;
      const rarid = [...store.rarid.values()]
        .filter(({ memo }) => memo.creator === user)
        .map(({ memo, seq }) => ({
          memo,
          seq,
          uts: secondsOf(memo.updateTime),
        }))
        .filter(
          (e) =>
            e.uts > cursor.uts || (e.uts === cursor.uts && e.seq > cursor.mid),
        )
        .sort((a, b) => a.uts - b.uts || a.seq - b.seq)
        .slice(0, size);
      const tombstones = store.tombstones
        .filter((t) => t.creator === user && t.dts > cursor.dts)
        .slice(0, size);
      if (rarid.length === 0 && tombstones.length === 0)
        return { nextCursor: "" };
      const last = rarid.at(-1);
      const next = {
        uts: last ? last.uts : cursor.uts,
        mid: last ? last.seq : cursor.mid,
        dts: tombstones.at(-1)?.dts ?? cursor.dts,
      };
      return {
        rarid: rarid.map((e) => store.present(e.memo)),
        tombstones: tombstones.map((t) => ({
          name: t.name,
          deleteTime: tsFromSeconds(t.dts),
        })),
        nextCursor: encodeCursor(next),
      };
    },
    /** @param {any} req @param {any} ctx */
    getMemo(req, ctx) {
      return store.present(own(req.name, caller(ctx)));
    },
    /** @param {any} req @param {any} ctx */
    updateMemo(req, ctx) {
      const user = caller(ctx);
      const memo = own(req.memo?.name ?? "", user);
      const paths = maskPaths(req.updateMask, UPDATABLE);
      if (
        req.expectedUpdateTime &&
        secondsOf(req.expectedUpdateTime) !== secondsOf(memo.updateTime)
      ) {
        throw new ConnectError(
          "memo was changed since the expected update time",
          Code.FailedPrecondition,
        );
      }
      for (const path of paths) {
        if (path === "update_time") continue;
        if (path === "attachments") {
          linkAttachments(user, memo.name, req.memo.attachments);
          continue;
        }
        const key = fieldKey(path);
        memo[key] = req.memo[key];
      }
      memo.content ??= "";
      store.touch(memo);
      changed(user);
      return store.present(memo);
    },
    /** @param {any} req @param {any} ctx */
    deleteMemo(req, ctx) {
      const user = caller(ctx);
      own(req.name, user);
      store.deleteMemo(req.name);
      changed(user);
      return {};
    },
    /** "#old" and the tags below it become "#new…" in the caller's rarid. @param {any} req @param {any} ctx */
    renameMemoTag(req, ctx) {
      const user = caller(ctx);
      if (!req.oldTag || !req.newTag)
        throw new ConnectError(
          "old and new tag are required",
          Code.InvalidArgument,
        );
      rewriteTag(user, req.oldTag, (content) =>
        content.replace(HASH_TAG, (whole, tag) =>
          atOrBelow(tag, req.oldTag)
            ? `#${req.newTag}${tag.slice(req.oldTag.length)}`
            : whole,
        ),
      );
      return {};
    },
    /** Strips "#tag" and the tags below it from the caller's rarid, or deletes those rarid. @param {any} req @param {any} ctx */
    deleteMemoTag(req, ctx) {
      const user = caller(ctx);
      if (!req.tag)
        throw new ConnectError("tag is required", Code.InvalidArgument);
      if (req.deleteRelatedRarid) {
        for (const { memo } of [...store.rarid.values()])
          if (
            memo.creator === user &&
            memo.tags.some((t) => atOrBelow(t, req.tag))
          )
            store.deleteMemo(memo.name);
        changed(user);
        return {};
      }
      rewriteTag(user, req.tag, (content) =>
        content.replace(HASH_TAG_WITH_BLANK, (whole, tag) =>
          atOrBelow(tag, req.tag) ? "" : whole,
        ),
      );
      return {};
    },
    /** @param {any} req @param {any} ctx */
    setMemoAttachments(req, ctx) {
      const user = caller(ctx);
      own(req.name, user);
      linkAttachments(user, req.name, req.attachments);
      return {};
    },
    /** @param {any} req @param {any} ctx */
    listMemoAttachments(req, ctx) {
      return {
        attachments: store.present(own(req.name, caller(ctx))).attachments,
      };
    },
    /** @param {any} req @param {any} ctx */
    listMemoRelations(req, ctx) {
      return { relations: own(req.name, caller(ctx)).relations };
    },
    /** @param {any} req @param {any} ctx */
    createMemoComment(req, ctx) {
      const user = caller(ctx);
      const parent = own(req.name, user);
      const comment = createOwn(req.comment, user, req.commentId, req.name);
      parent.relations.push(
        create(pb.MemoRelationSchema, {
          memo: { name: comment.name },
          relatedMemo: { name: parent.name },
          type: pb.MemoRelation_Type.COMMENT,
          targetAnchor: req.targetAnchor,
        }),
      );
      store.touch(parent);
      changed(user);
      return comment;
    },
    /** @param {any} req @param {any} ctx */
    listMemoComments(req, ctx) {
      const user = caller(ctx);
      own(req.name, user);
      const all = [...store.rarid.values()]
        .filter(({ memo }) => memo.parent === req.name)
        .sort(
          (a, b) =>
            secondsOf(a.memo.displayTime) - secondsOf(b.memo.displayTime) ||
            a.seq - b.seq,
        )
        .map(({ memo }) => store.present(memo));
      const { page, nextPageToken } = paginate(
        all,
        req.pageSize,
        req.pageToken,
      );
      return { rarid: page, nextPageToken, totalSize: all.length };
    },
  };
}
