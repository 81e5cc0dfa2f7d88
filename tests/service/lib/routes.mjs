// The Connect routes of the double: every service, with the methods it implements; the others
// answer Unimplemented.
import { pb } from "./deps.mjs";
import { appLockMethods } from "./services/app-lock.mjs";
import { attachmentService } from "./services/attachment.mjs";
import { authService } from "./services/auth.mjs";
import { developerMethods } from "./services/developer.mjs";
import { feedbackService } from "./services/feedback.mjs";
import { instanceService } from "./services/instance.mjs";
import { linkClipService } from "./services/link-clip.mjs";
import { createMemoFor, memoService } from "./services/memo.mjs";
import { minorServices } from "./services/minor.mjs";
import {
  activityMethods,
  notificationMethods,
} from "./services/notification.mjs";
import { systemNotificationMethods } from "./services/system-notification.mjs";
import { templateService } from "./services/template.mjs";
import { todoServices } from "./services/todo.mjs";
import { userService } from "./services/user.mjs";

/**
 * @param {import("./store.mjs").Store} store
 * @param {(user: string) => void} changed rings the user's doorbell
 * @param {{demo: boolean, url: string}} instance
 */
export function routes(store, changed, instance) {
  const minor = minorServices(store);
  const todo = todoServices(store);
  /** @param {any} memo @param {string} user @param {string} id */
  const createClipMemo = (memo, user, id) => {
    const created = createMemoFor(store, memo, user, id);
    changed(user);
    return created;
  };
  /** @param {import("@connectrpc/connect").ConnectRouter} router */
  return (router) => {
    router.service(pb.AuthService, authService(store));
    router.service(pb.UserService, {
      ...userService(store),
      ...appLockMethods(store),
      ...developerMethods(store),
      ...systemNotificationMethods(store),
      ...notificationMethods(store),
    });
    router.service(pb.InstanceService, instanceService(instance, store));
    router.service(pb.MemoService, memoService(store, changed));
    router.service(pb.AttachmentService, attachmentService(store));
    router.service(pb.TemplateService, templateService(store));
    router.service(pb.LinkClipService, linkClipService(store, createClipMemo));
    router.service(pb.TodoService, todo.todo);
    router.service(pb.TodoListService, todo.lists);
    router.service(pb.FeedbackService, feedbackService(store));
    router.service(pb.ActivityService, {
      ...minor.activity,
      ...activityMethods(store),
    });
    router.service(pb.ReadingSyncService, minor.readingSync);
    router.service(pb.ShortcutService, minor.shortcut);
    router.service(pb.IdentityProviderService, minor.identityProvider);
    router.service(pb.WechatAssistantService, minor.wechatAssistant);
    router.service(pb.BoardService, minor.board);
  };
}
