// Users' feedback and its conversation. Anyone signed in sends feedback and talks in their own;
// administrators list it (filtered by "status==NAME" and "type==NAME" joined by a comma, ordered
// by "update_time desc" and the like, with the total of matches), change its status and reply as
// staff. A user's reply counts as unread for staff until an administrator marks it read.
import { connect, pb, protobuf } from "../deps.mjs";
import { tsFromSeconds } from "../store.mjs";
import { maskPaths } from "./mask.mjs";
import { requireAdmin } from "./minor.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const ORDER_FIELDS = { update_time: "updateTime", create_time: "createTime" };

/** @param {string} filter */
function matcher(filter) {
  const wanted = filter ? filter.split(",").map((part) => part.split("==")) : [];
  for (const [key] of wanted) {
    if (key !== "status" && key !== "type") throw new ConnectError(`filter: unknown field ${key}`, Code.InvalidArgument);
  }
  return (/** @type {any} */ f) =>
    wanted.every(([key, value]) => (key === "status" ? pb.Feedback_Status[f.status] : pb.Feedback_Type[f.type]) === value);
}

/** @param {string} orderBy @returns {(a: any, b: any) => number} */
function ordering(orderBy) {
  const [field = "", direction = "asc", ...rest] = orderBy.trim().split(/\s+/);
  const key = /** @type {Record<string, string>} */ (ORDER_FIELDS)[field];
  if (!key || rest.length || (direction !== "asc" && direction !== "desc")) {
    throw new ConnectError(`order by: cannot order by ${orderBy}`, Code.InvalidArgument);
  }
  const sign = direction === "desc" ? -1 : 1;
  return (a, b) => sign * (Number(a[key].seconds) - Number(b[key].seconds));
}

/** @param {import("../store.mjs").Store} store */
export function feedbackService(store) {
  /** @type {Map<string, any>} */
  const kept = new Map();
  let next = 1;
  let nextReply = 1;
  /** @param {string} name */
  const existing = (name) => {
    const feedback = kept.get(name);
    if (!feedback) throw new ConnectError(`feedback not found: ${name}`, Code.NotFound);
    return feedback;
  };
  /** The feedback, when the caller is an administrator or its creator. @param {string} name @param {any} ctx */
  const reachable = (name, ctx) => {
    const user = requireUser(store, ctx.requestHeader);
    const feedback = existing(name);
    const admin = store.users.get(user)?.user.role === pb.User_Role.ADMIN;
    if (!admin && feedback.creator !== user) throw new ConnectError(`feedback not found: ${name}`, Code.NotFound);
    return { feedback, admin };
  };
  return {
    /** @param {any} req @param {any} ctx */
    createFeedback(req, ctx) {
      const creator = requireUser(store, ctx.requestHeader);
      const now = tsFromSeconds(store.clock.tick());
      const feedback = {
        ...structuredClone(req.feedback ?? {}),
        name: `feedbacks/${next++}`,
        creator,
        status: pb.Feedback_Status.OPEN,
        replies: [],
        createTime: now,
        updateTime: now,
        staffUnreadCount: 1,
      };
      kept.set(feedback.name, feedback);
      return feedback;
    },
    /** @param {any} req @param {any} ctx */
    listFeedbacks(req, ctx) {
      requireAdmin(store, ctx);
      const all = [...kept.values()].filter(matcher(req.filter ?? "")).reverse();
      if (req.orderBy) all.sort(ordering(req.orderBy));
      return { feedbacks: all.slice(0, req.pageSize || 100), totalSize: all.length };
    },
    /** @param {any} req @param {any} ctx */
    getFeedback: (req, ctx) => reachable(req.name, ctx).feedback,
    /** Staff reading a feedback clears its unread count. @param {any} req @param {any} ctx */
    markFeedbackRead(req, ctx) {
      const { feedback, admin } = reachable(req.name, ctx);
      if (admin) feedback.staffUnreadCount = 0;
      return feedback;
    },
    /** @param {any} req @param {any} ctx */
    updateFeedback(req, ctx) {
      requireAdmin(store, ctx);
      const feedback = existing(req.feedback?.name ?? "");
      maskPaths(req.updateMask, ["status"]);
      feedback.status = req.feedback.status;
      feedback.updateTime = tsFromSeconds(store.clock.tick());
      return feedback;
    },
    /** Staff replies need an administrator; a user replies in their own feedback. @param {any} req @param {any} ctx */
    createFeedbackReply(req, ctx) {
      const { feedback, admin } = reachable(req.name, ctx);
      const author = req.reply?.author === pb.FeedbackReply_Author.STAFF ? pb.FeedbackReply_Author.STAFF : pb.FeedbackReply_Author.USER;
      if (author === pb.FeedbackReply_Author.STAFF && !admin) throw new ConnectError("permission denied", Code.PermissionDenied);
      if (author === pb.FeedbackReply_Author.USER && feedback.creator !== requireUser(store, ctx.requestHeader)) {
        throw new ConnectError("permission denied", Code.PermissionDenied);
      }
      if (!req.reply?.content?.trim()) throw new ConnectError("content is required", Code.InvalidArgument);
      const now = tsFromSeconds(store.clock.tick());
      // A message, like the feedback it joins (copied from a request), so that it is sent as one.
      const reply = protobuf.create(pb.FeedbackReplySchema, { name: `${feedback.name}/replies/${nextReply++}`, author, content: req.reply.content, createTime: now });
      feedback.replies.push(reply);
      feedback.updateTime = now;
      if (author === pb.FeedbackReply_Author.USER) feedback.staffUnreadCount += 1;
      return reply;
    },
  };
}
