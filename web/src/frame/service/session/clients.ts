// The service clients every feature uses, all on one transport that carries the session.
import { createServiceClients, createServiceTransport } from "../api";
import { apiFetch } from "./api-fetch";
import { API_BASE_URL } from "./api-base-url";
import { authInterceptor } from "./auth-interceptor";

export const apiTransport = createServiceTransport({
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
} = createServiceClients(apiTransport);

export { forceRefreshAccessToken } from "./refresh";
