// The "notification" administration section: a system notification to every user, with an
// optional link.
import { useState } from "react";
import { reportError, toast, useT } from "../../kit";
import { userServiceClient } from "../../frame/service/session/clients";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import "./notification-section.css";

export function NotificationSection() {
  const t = useT();
  const [title, setTitle] = useState("");
  const [content, setContent] = useState("");
  const [link, setLink] = useState("");
  const [sending, setSending] = useState(false);

  async function send() {
    setSending(true);
    try {
      const { notificationCount } = await userServiceClient.createSystemNotification({
        title: title.trim(),
        content: content.trim(),
        link: link.trim(),
      });
      toast.success(t("setting.notification-section.sent", { count: notificationCount }));
      setTitle("");
      setContent("");
      setLink("");
    } catch (e) {
      reportError(e, toast.error, { context: "Send system notification" });
    } finally {
      setSending(false);
    }
  }

  return (
    <SectionFrame>
      <SettingGroup>
        <div className="setting-notification-form">
          <label className="setting-field">
            {t("setting.notification-section.title")}
            <input className="setting-input" value={title} maxLength={200} onChange={(e) => setTitle(e.target.value)} />
          </label>
          <label className="setting-field">
            {t("setting.notification-section.content")}
            <textarea className="setting-input" rows={5} value={content} maxLength={2000} onChange={(e) => setContent(e.target.value)} />
          </label>
          <label className="setting-field">
            {t("setting.notification-section.link")}
            <input className="setting-input" type="url" value={link} placeholder="https://" onChange={(e) => setLink(e.target.value)} />
          </label>
        </div>
      </SettingGroup>
      <button
        type="button"
        className="setting-button"
        data-variant="primary"
        disabled={!title.trim() || sending}
        onClick={() => void send()}
      >
        {t("setting.notification-section.send")}
      </button>
    </SectionFrame>
  );
}
