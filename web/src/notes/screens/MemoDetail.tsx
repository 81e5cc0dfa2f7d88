// The page of one memo (route "rarid/:uid"): the registered memo headers (a clipped article's) above
// the memo's card in full (or the body another area registered for it, a voice memo's page), with a
// way back. Opened with the location state `startEditing` (or `startVoice`), the card starts in its editor.
import { Code, ConnectError } from "@connectrpc/connect";
import { useState } from "react";
import { useLocation, useNavigate, useParams } from "react-router";
import { errorText, useT } from "../../kit";
import { memoNamePrefix } from "../content";
import { useMemo as useMemoQuery } from "../queries";
import { MemoView } from "./MemoView";
import { MemoHeaderSlot } from "./memo-header-slot";
import { useMemoDetailBodies } from "./memo-detail-slot";

interface DetailState {
  startEditing?: boolean;
  startVoice?: boolean;
}

/** The service's answer that the memo is not there. */
const isMissing = (error: unknown) => error instanceof ConnectError && error.code === Code.NotFound;

export function MemoDetail() {
  const t = useT();
  const navigate = useNavigate();
  const uid = useParams().uid ?? "";
  const state = (useLocation().state ?? {}) as DetailState;
  const name = uid ? memoNamePrefix + uid : "";
  const query = useMemoQuery(name, name !== "");
  const back = () => (window.history.length > 1 ? navigate(-1) : navigate("/"));
  const bodies = useMemoDetailBodies();
  const [editing, setEditing] = useState(state.startEditing === true || state.startVoice === true);

  let body;
  if (query.isPending) body = <p className="memo-detail-status">{t("common.loading")}</p>;
  else if (query.isError)
    body = (
      <p className="memo-detail-status" role="alert">
        {isMissing(query.error) ? t("memo-detail.not-found") : `${t("memo-detail.load-failed")} ${errorText(query.error)}`}
      </p>
    );
  else {
    const Registered = editing ? undefined : bodies.find((b) => b.accepts(query.data))?.Body;
    body = (
      <>
        <MemoHeaderSlot memo={query.data} />
        {Registered ? (
          <Registered memo={query.data} onEdit={() => setEditing(true)} />
        ) : (
          <MemoView memo={query.data} initialEditing={editing} headerSlot={false} fullText />
        )}
      </>
    );
  }

  return (
    <section className="memo-detail" data-memo={name}>
      <header className="memo-detail-header">
        <button type="button" className="memo-detail-back" onClick={back}>
          ← {t("common.back")}
        </button>
      </header>
      {body}
    </section>
  );
}
