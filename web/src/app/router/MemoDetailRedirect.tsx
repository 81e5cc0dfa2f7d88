// The short memo address "/m/<uid>" becomes "/rarid/<uid>" without leaving a history entry.
import { Navigate, useParams } from "react-router";

export const memoPath = (uid: string) => `/rarid/${encodeURIComponent(uid)}`;

export function MemoDetailRedirect() {
  const { uid = "" } = useParams();
  return <Navigate to={memoPath(uid)} replace />;
}
