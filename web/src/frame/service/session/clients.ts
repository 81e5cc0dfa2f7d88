// The service clients every feature uses, all on one transport that carries the session. Made
// without side effects, so a bundle that uses none of them leaves them and the runtime out.
import { createServiceClients, createServiceTransport } from "../api";
import { apiFetch } from "./api-fetch";
import { API_BASE_URL } from "./api-base-url";
import { authInterceptor } from "./auth-interceptor";

export const apiTransport = /*@__PURE__*/ createServiceTransport({
  baseUrl: API_BASE_URL,
  fetch: apiFetch,
  format: "json",
  interceptors: [authInterceptor],
});

export const {
  instanceServiceClient,
  authServiceClient,
  userServiceClient,
  memoServiceClient,
  linkClipServiceClient,
  attachmentServiceClient,
  shortcutServiceClient,
  templateServiceClient,
  activityServiceClient,
  feedbackServiceClient,
  readingSyncServiceClient,
  todoServiceClient,
  todoListServiceClient,
  boardServiceClient,
  wechatAssistantServiceClient,
  identityProviderServiceClient,
} = /*@__PURE__*/ createServiceClients(apiTransport);
