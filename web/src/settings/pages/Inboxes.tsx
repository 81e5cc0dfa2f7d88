// The page at "/inbox": the user's notifications.
import { PageFrame } from "../../kit";
import { InboxContent } from "../inbox/InboxContent";
import { PageHeader } from "./PageHeader";
import "../settings.css";

export function Inboxes() {
  return (
    <PageFrame>
      <div className="setting-page">
        <PageHeader title="common.inbox" />
        <InboxContent variant="default" />
      </div>
    </PageFrame>
  );
}
