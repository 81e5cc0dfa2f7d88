// Administrators' system notifications to every user; the answer counts the notifications made.
import { connect, pb } from "../deps.mjs";
import { deliverSystemNotification } from "./notification.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;

/** @param {import("../store.mjs").Store} store */
export function systemNotificationMethods(store) {
  return {
    /** @param {any} req @param {any} ctx */
    createSystemNotification(req, ctx) {
      const sender = store.users.get(requireUser(store, ctx.requestHeader))?.user;
      if (sender?.role !== pb.User_Role.ADMIN) throw new ConnectError("permission denied", Code.PermissionDenied);
      if (!req.title?.trim()) throw new ConnectError("title is required", Code.InvalidArgument);
      deliverSystemNotification(store, sender.name, req);
      return { notificationCount: store.users.size };
    },
  };
}
