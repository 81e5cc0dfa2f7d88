import { connect, pb } from "../deps.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const Stage = pb.CaptureProgress_Stage;

/**
 * A stand-in clipper that reads no page: it streams its stages, then a preview or a memo holding
 * a link card for the address.
 * @param {import("../store.mjs").Store} store @param {(memo: any, user: string, id: string) => any} createMemo
 */
export function linkClipService(store, createMemo) {
  return {
    /** @param {any} req @param {any} ctx */
    async *captureLinkClip(req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      let url;
      try {
        url = new URL(req.url);
      } catch {
        throw new ConnectError("invalid url", Code.InvalidArgument);
      }
      for (const stage of [Stage.VALIDATING, Stage.FETCHING, Stage.EXTRACTING]) {
        yield { payload: { case: "progress", value: { stage } } };
      }
      const title = url.hostname;
      if (req.preview) {
        yield { payload: { case: "preview", value: { title, content: `# ${title}`, resolvedUrl: url.href, siteName: url.hostname } } };
        return;
      }
      yield { payload: { case: "progress", value: { stage: Stage.SAVING } } };
      const memo = createMemo(
        { content: `[${title}](${url.href})`, linkCard: { url: url.href, resolvedUrl: url.href, title, siteName: url.hostname, captureKind: "link" } },
        user,
        req.memoId,
      );
      yield { payload: { case: "result", value: { memo } } };
    },
  };
}
