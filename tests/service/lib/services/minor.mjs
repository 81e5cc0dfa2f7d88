// Services whose records the double does not keep: signed-in callers get empty answers, so
// that screens reading them at start-up work against it.
import { requireUser } from "./session.mjs";

/** @param {import("../store.mjs").Store} store */
export function minorServices(store) {
  /** @param {any} answer */
  const empty = (answer = {}) => (/** @type {any} */ _req, /** @type {any} */ ctx) => {
    requireUser(store, ctx.requestHeader);
    return answer;
  };
  return {
    feedback: { listFeedbacks: empty() },
    activity: { listActivities: empty() },
    readingSync: { listReadingSources: empty() },
    shortcut: { listShortcuts: empty() },
    identityProvider: { listIdentityProviders: () => ({}) },
    wechatAssistant: { getWechatAssistantStatus: empty({ bound: false }) },
    board: {
      /** @param {any} req @param {any} ctx */
      getBoard(req, ctx) {
        const user = requireUser(store, ctx.requestHeader);
        return store.boards.get(`${user}|${req.name}`) ?? { name: req.name };
      },
      /** @param {any} req @param {any} ctx */
      updateBoard(req, ctx) {
        const user = requireUser(store, ctx.requestHeader);
        const board = { ...req.board, updateTime: undefined };
        store.boards.set(`${user}|${req.board.name}`, board);
        return board;
      },
    },
  };
}
