// The steps after the service accepts a sign-in: the token is stored; a pending deletion leads to
// its page; else the user goes to the auth context and the page moves on at once. The account's
// settings arrive after that: a slow read of them must not send the user back to the start page
// once they have moved on from it.
// The move is a plain navigation, not a view transition: the router applies a view transition's
// page only when the transition's first frame comes, and on a busy start that page then replaced a
// navigation made meanwhile (a link, a hotkey, the shell's "open to-do"), which showed home at the
// new address.
import { useCallback } from "react";
import { useNavigate } from "react-router";
import { useAuth } from "../frame/session";
import { ROUTES } from "../kit";
import type { SignInResponse } from "../frame/service/api";
import { setAccessToken } from "../frame/service/session";

/** A service timestamp as a date to the millisecond (nanoseconds rounded). */
export function timestampDate(ts: { seconds: bigint; nanos: number }): Date {
  return new Date(Number(ts.seconds) * 1000 + Math.round(ts.nanos / 1_000_000));
}

/**
 * Answers the finishing step; `target` is where a completed sign-in goes ("/" by default), `replace`
 * makes that step replace the current history entry (the callback pages).
 */
export function useFinishSignIn(): (answer: SignInResponse, target?: string, replace?: boolean) => Promise<void> {
  const { completeSignIn } = useAuth();
  const navigate = useNavigate();
  return useCallback(
    async (answer: SignInResponse, target: string = ROUTES.ROOT, replace = false) => {
      if (answer.accessToken) {
        setAccessToken(answer.accessToken, answer.accessTokenExpiresAt ? timestampDate(answer.accessTokenExpiresAt) : undefined);
      }
      if (answer.deletionPending) {
        void navigate(ROUTES.ACCOUNT_DELETION_PENDING, { replace });
        return;
      }
      const settled = answer.user ? completeSignIn(answer.user) : Promise.resolve();
      void navigate(target, { replace });
      await settled;
    },
    [completeSignIn, navigate],
  );
}
