// The users' inbox: notifications pointing at activities, written when an administrator sends
// a system notification; listed newest first, archived or deleted by their owner.
import { connect, pb } from "../deps.mjs";
import { randomId, tsFromSeconds } from "../store.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;

/** @param {import("../store.mjs").Store} store @param {string} sender @param {{title: string, content: string, link?: string}} message the link goes on every notification */
export function deliverSystemNotification(store, sender, message) {
  const createTime = tsFromSeconds(store.clock.tick());
  const activity = `activities/${randomId(8)}`;
  store.activities.set(activity, {
    name: activity,
    creator: sender,
    type: pb.Activity_Type.SYSTEM_NOTIFICATION,
    level: pb.Activity_Level.INFO,
    createTime,
    payload: { payload: { case: "systemNotification", value: { title: message.title, content: message.content } } },
  });
  for (const user of store.users.keys()) {
    const name = `${user}/notifications/${randomId(8)}`;
    store.notifications.set(name, {
      name,
      sender,
      status: pb.UserNotification_Status.UNREAD,
      createTime,
      type: pb.UserNotification_Type.SYSTEM,
      activityId: activity.slice("activities/".length),
      link: message.link ?? "",
    });
  }
}

/** @param {import("../store.mjs").Store} store */
export function notificationMethods(store) {
  /** @param {string} name @param {any} ctx */
  const own = (name, ctx) => {
    const user = requireUser(store, ctx.requestHeader);
    const found = store.notifications.get(name);
    if (!found || !name.startsWith(`${user}/`)) throw new ConnectError("notification not found", Code.NotFound);
    return found;
  };
  return {
    /** @param {any} _req @param {any} ctx */
    listUserNotifications(_req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      const notifications = [...store.notifications.values()].filter((n) => n.name.startsWith(`${user}/`)).reverse();
      return { notifications };
    },
    /** @param {any} req @param {any} ctx */
    updateUserNotification(req, ctx) {
      const found = own(req.notification.name, ctx);
      if (req.updateMask?.paths?.includes("status")) found.status = req.notification.status;
      return found;
    },
    /** @param {any} req @param {any} ctx */
    deleteUserNotification(req, ctx) {
      own(req.name, ctx);
      store.notifications.delete(req.name);
      return {};
    },
  };
}

/** @param {import("../store.mjs").Store} store */
export function activityMethods(store) {
  return {
    /** @param {any} req @param {any} ctx */
    getActivity(req, ctx) {
      requireUser(store, ctx.requestHeader);
      const found = store.activities.get(req.name);
      if (!found) throw new ConnectError("activity not found", Code.NotFound);
      return found;
    },
  };
}
