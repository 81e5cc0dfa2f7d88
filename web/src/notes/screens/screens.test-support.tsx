// The memo screens on the in-process mirror: a fresh migrated database with a few rarid, the page's
// query cache and a router at a chosen address.
import { QueryClientProvider } from "@tanstack/react-query";
import { render } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { MemoFilterProvider } from "./MemoFilterProvider";
import { AuthContext, type AuthValue } from "../../frame/session/auth-context";
import { createAppQueryClient } from "../../frame/state";
import type { Memo } from "../content";
import { configureLocalMirror, disconnectedMemoService, storeMemoLocally } from "../local";
import { freshMirror, serviceMemo } from "../local/test-fixtures";

export async function mirrorWith(rarid: Array<[id: string, fields?: Partial<Memo>]>) {
  const mirror = freshMirror();
  configureLocalMirror({ service: disconnectedMemoService });
  for (const [id, fields] of rarid) await storeMemoLocally(serviceMemo(id, fields));
  return mirror;
}

/** Shows the current address for the tests to read. */
function Address() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

/** A session that is ready and has nobody signed in: the key bindings are the defaults. */
const NOBODY = { currentUser: undefined, isInitialized: true, isLoading: false } as unknown as AuthValue;

/** Renders the routes at `path`; with `user`, that user is signed in (else nobody is). */
export function renderAt(path: string, routes: Array<{ path: string; element: ReactNode }>, state?: unknown, user?: string) {
  const client = createAppQueryClient();
  return render(
    <QueryClientProvider client={client}>
      <AuthContext.Provider value={user ? ({ ...NOBODY, currentUser: { name: user } } as AuthValue) : NOBODY}>
        <MemoryRouter
          initialEntries={[{ pathname: path.split("?")[0], search: path.includes("?") ? `?${path.split("?")[1]}` : "", state }]}
        >
          <MemoFilterProvider>
            <Routes>
              {routes.map((r) => (
                <Route key={r.path} path={r.path} element={r.element} />
              ))}
            </Routes>
          </MemoFilterProvider>
          <Address />
        </MemoryRouter>
      </AuthContext.Provider>
    </QueryClientProvider>,
  );
}
