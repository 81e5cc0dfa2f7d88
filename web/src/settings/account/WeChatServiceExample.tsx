// The drawing of a chat with the service account that closes the WeChat assistant page. Nothing in
// it reacts to input; screen readers hear only its label.
import type { ReactNode } from "react";
import { useT } from "../../kit";

const E = "wechat-assistant.service.example";
const VOICE_BARS = [5, 10, 14, 8, 4];
const APP_ICON = "/apple-touch-icon.png";

function Exchange({ sent, ack }: { sent: ReactNode; ack: string }) {
  return (
    <>
      <div className="wa-chat-row" data-side="user">
        <div className="wa-bubble" data-side="user">
          {sent}
        </div>
        <span className="wa-avatar wa-person" />
      </div>
      <div className="wa-chat-row" data-side="service">
        <img className="wa-avatar" src={APP_ICON} alt="" />
        <div className="wa-bubble">{ack}</div>
      </div>
    </>
  );
}

export function ServiceExample() {
  const tr = useT();
  return (
    <figure className="wa-example" role="img" aria-label={tr(`${E}.aria-label`)}>
      <div aria-hidden="true">
        <div className="wa-statusbar">
          <span>
            <span className="wa-dot" /> 19:33
          </span>
          <span className="wa-notch" />
          <span>▂▄▆ ≋ 98 ▮</span>
        </div>
        <div className="wa-chat-header">
          <span>
            ‹ <span className="wa-badge">1</span>
          </span>
          <span>{tr(`${E}.title`)} ♪̸</span>
          <span className="wa-avatar wa-person" />
        </div>
        <p className="wa-chat-time">12:25</p>
        <Exchange sent={tr(`${E}.text`)} ack={tr(`${E}.text-ack`)} />
        <Exchange
          sent={
            <span className="wa-link-card">
              <img src={APP_ICON} alt="" width={32} height={32} />
              <span>
                <strong>{tr(`${E}.link-title`)}</strong>
                <small>{tr(`${E}.link-desc`)}</small>
              </span>
            </span>
          }
          ack={tr(`${E}.link-ack`)}
        />
        <Exchange
          sent={<img className="wa-example-image" src="/wechat/wechat-example-image.png" alt={tr(`${E}.image-alt`)} />}
          ack={tr(`${E}.image-ack`)}
        />
        <Exchange
          sent={
            <span className="wa-voice">
              {VOICE_BARS.map((h, i) => (
                <span key={i} className="wa-voice-bar" style={{ height: h }} />
              ))}
              <span>{tr(`${E}.voice-duration`)}</span>
            </span>
          }
          ack={tr(`${E}.voice-ack`)}
        />
        <div className="wa-composer">
          <span>♪</span>
          <span className="wa-composer-field">{tr(`${E}.composer`)}</span>
          <span>☺</span>
          <span>＋</span>
        </div>
      </div>
    </figure>
  );
}
