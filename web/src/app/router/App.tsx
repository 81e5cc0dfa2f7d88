// The root element of the main interface: signed-in and signed-out screens alike render below it.
import { useEffect } from "react";
import { Outlet } from "react-router";
import { dropStaleOAuthState } from "../../sign-in/oauth-state";
import { useInstanceCustomisation, useInstanceRedirect, usePreventStrayDrops, useUserLookSync } from "./app-effects";
import { useTypography } from "../../settings/typography/useTypography";
import { MemoFilterProvider } from "../../notes/screens/MemoFilterProvider";

export function App() {
  useUserLookSync();
  useTypography();
  useEffect(() => dropStaleOAuthState(), []);
  usePreventStrayDrops();
  useInstanceRedirect();
  useInstanceCustomisation();
  return (
    <MemoFilterProvider>
      <Outlet />
    </MemoFilterProvider>
  );
}
