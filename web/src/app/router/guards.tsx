// The guards of the signed-in routes.
import { Navigate, Outlet } from "react-router";
import { State } from "../../frame/service/api";
import { getAccessToken } from "../../frame/service/session";
import { ROUTES } from "../../kit/routes";
import { useAuth } from "../../frame/session";
import { LazyPage } from "./LazyPage";
import { RootLayout } from "./pages";

/** The signed-in shell, when a user is signed in or a stored token promises one; else sign-in. */
export function RequireSignIn() {
  const { currentUser, isInitialized } = useAuth();
  if (currentUser || (!isInitialized && getAccessToken())) return <LazyPage page={RootLayout} quiet />;
  return <Navigate to={ROUTES.AUTH} replace />;
}

/**
 * A signed-in account that is not on its way to deletion. While the session still starts on a
 * stored token, the page waits inside the shell instead of leaving for sign-in.
 */
export function RequireActiveAccount() {
  const { currentUser, isInitialized } = useAuth();
  if (!currentUser && !isInitialized && getAccessToken()) return null;
  if (!currentUser) return <Navigate to={ROUTES.AUTH} replace />;
  if (currentUser.state === State.ARCHIVED) return <Navigate to={ROUTES.ACCOUNT_DELETION_PENDING} replace />;
  return <Outlet />;
}
