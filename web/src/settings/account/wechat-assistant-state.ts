// What the WeChat assistant page shows for the account's binding, and what opening the chat does
// before it may follow the service's link.

interface QueryView<T> {
  data?: T;
  isLoading: boolean;
  isError: boolean;
}
interface Bindings {
  wechatBound?: boolean;
  wechatUnionidReady?: boolean;
}

export type BindingState = "loading" | "failed" | "incomplete" | "bound" | "not-bound";

export function bindingState(bindings: QueryView<Bindings>): BindingState {
  if (!bindings.data && bindings.isLoading) return "loading";
  if (bindings.isError) return "failed";
  if (bindings.data?.wechatBound && !bindings.data.wechatUnionidReady) return "incomplete";
  return bindings.data?.wechatBound ? "bound" : "not-bound";
}

/** The toast that stands in for opening the chat, or none when the link may be opened. */
export function openSessionToast(
  bindings: QueryView<Bindings>,
  status: QueryView<{ openUrl?: string }>,
): { kind: "info" | "error"; key: string } | undefined {
  if (!bindings.data && bindings.isLoading) return { kind: "info", key: "binding.loading" };
  if (bindings.isError) return { kind: "error", key: "binding.failed" };
  if (!bindings.data?.wechatBound) return { kind: "info", key: "binding.required" };
  if (!bindings.data.wechatUnionidReady) return { kind: "info", key: "binding.rebind-required" };
  if (!status.data && status.isLoading) return { kind: "info", key: "assistant.open-pending" };
  if (status.data?.openUrl) return undefined;
  return { kind: "error", key: "assistant.open-failed" };
}
