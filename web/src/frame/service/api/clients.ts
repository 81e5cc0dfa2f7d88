import { createClient, type Client, type Transport } from "@connectrpc/connect";
import { ActivityService } from "../../../gen/lumbrel/api/v1/activity_service_pb.js";
import { AttachmentService } from "../../../gen/lumbrel/api/v1/attachment_service_pb.js";
import { AuthService } from "../../../gen/lumbrel/api/v1/auth_service_pb.js";
import { BoardService } from "../../../gen/lumbrel/api/v1/board_service_pb.js";
import { FeedbackService } from "../../../gen/lumbrel/api/v1/feedback_service_pb.js";
import { IdentityProviderService } from "../../../gen/lumbrel/api/v1/identity_provider_service_pb.js";
import { InstanceService } from "../../../gen/lumbrel/api/v1/instance_service_pb.js";
import { LinkClipService } from "../../../gen/lumbrel/api/v1/link_clip_service_pb.js";
import { MemoService } from "../../../gen/lumbrel/api/v1/memo_service_pb.js";
import { ReadingSyncService } from "../../../gen/lumbrel/api/v1/reading_sync_service_pb.js";
import { ShortcutService } from "../../../gen/lumbrel/api/v1/shortcut_service_pb.js";
import { TemplateService } from "../../../gen/lumbrel/api/v1/template_service_pb.js";
import { TodoListService } from "../../../gen/lumbrel/api/v1/todo_list_service_pb.js";
import { TodoService } from "../../../gen/lumbrel/api/v1/todo_service_pb.js";
import { UserService } from "../../../gen/lumbrel/api/v1/user_service_pb.js";
import { WechatAssistantService } from "../../../gen/lumbrel/api/v1/wechat_assistant_service_pb.js";

/** The note service's sixteen services, each by the name of its client. */
export const services = {
  instanceServiceClient: InstanceService,
  authServiceClient: AuthService,
  userServiceClient: UserService,
  memoServiceClient: MemoService,
  linkClipServiceClient: LinkClipService,
  attachmentServiceClient: AttachmentService,
  shortcutServiceClient: ShortcutService,
  templateServiceClient: TemplateService,
  activityServiceClient: ActivityService,
  feedbackServiceClient: FeedbackService,
  readingSyncServiceClient: ReadingSyncService,
  todoServiceClient: TodoService,
  todoListServiceClient: TodoListService,
  boardServiceClient: BoardService,
  wechatAssistantServiceClient: WechatAssistantService,
  identityProviderServiceClient: IdentityProviderService,
} as const;

type Services = typeof services;
export type ServiceClients = { [K in keyof Services]: Client<Services[K]> };

/** One client per service, all on the given transport. `CaptureLinkClip` answers an async sequence. */
export function createServiceClients(transport: Transport): ServiceClients {
  const entries = Object.entries(services).map(([key, service]) => [key, createClient(service, transport)]);
  return Object.fromEntries(entries) as ServiceClients;
}
