// The note service's contract: generated messages and services, the Connect transport and clients.
// A failed call rejects with a ConnectError. An HTTP status without a Connect error body maps as
// `codeForHttpStatus` says (401 Unauthenticated, 403 PermissionDenied, 404 Unimplemented,
// 429/502/503/504 Unavailable, 400 Internal, others Unknown).
export { Code, ConnectError } from "@connectrpc/connect";
export { codeFromHttpStatus as codeForHttpStatus } from "@connectrpc/connect/protocol-connect";
export { createServiceTransport, type ServiceTransportOptions } from "./transport";
export { createServiceClients, services, type ServiceClients } from "./clients";
export * from "../../../gen/lumbrel/api/v1/activity_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/attachment_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/auth_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/board_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/common_pb.js";
export * from "../../../gen/lumbrel/api/v1/feedback_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/identity_provider_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/instance_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/link_clip_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/memo_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/reading_sync_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/shortcut_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/template_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/todo_list_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/todo_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/user_service_pb.js";
export * from "../../../gen/lumbrel/api/v1/wechat_assistant_service_pb.js";
