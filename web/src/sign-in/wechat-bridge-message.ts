// The message that carries WeChat's code from a framed callback page to the application's page.
// It goes only to the listed shell origins, never to any origin: an outside page could frame
// WeChat's login with this application's id, and a message to any origin would hand it the code.

export const BRIDGE_MESSAGE_TYPE = "quilvane-wechat-oauth";

/** The page origins that may receive the message (the bridge page holds the same list). */
export const wechatShellOrigins: readonly string[] = __WECHAT_SHELL_ORIGINS__;

export interface BridgeMessage {
  type: typeof BRIDGE_MESSAGE_TYPE;
  code: string;
  state: string;
}

/** Posts the message to the parent and, when it is another window, the top, once per listed origin. */
export function postToShells(code: string, state: string, from: Window = window): void {
  const message: BridgeMessage = { type: BRIDGE_MESSAGE_TYPE, code, state };
  const targets = [from.parent];
  if (from.top && from.top !== from.parent) targets.push(from.top);
  for (const target of targets) {
    for (const origin of wechatShellOrigins) {
      try {
        target.postMessage(message, origin);
      } catch {
        // some engines refuse a custom-scheme target origin: the next one still goes
      }
    }
  }
}

/** The code and state of a bridge message from the service's web-app origin, else nothing. */
export function acceptedBridgeMessage(event: MessageEvent): { code: string; state: string } | undefined {
  const data = event.data as Partial<BridgeMessage> | null | undefined;
  if (!data || data.type !== BRIDGE_MESSAGE_TYPE || event.origin !== __WEB_APP_ORIGIN__) return undefined;
  if (typeof data.code !== "string" || typeof data.state !== "string" || !data.code || !data.state) return undefined;
  return { code: data.code, state: data.state };
}

/** True when the page runs inside a frame. */
export const inFrame = (w: Window = window): boolean => w.parent !== w;
