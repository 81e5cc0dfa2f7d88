// The "Summary" entry of a voice AI menu: offered only when pressing it would not be refused, else
// shown disabled with the reason under its label.
import type { MenuItem } from "../../kit";
import type { VoiceAiActions } from "./useVoiceAiActions";
import "./voice-ai.css";

export function summaryItem(key: string, ai: VoiceAiActions, t: (key: string) => string): MenuItem {
  const refusal = ai.summaryRefusal;
  return {
    key,
    label: refusal ? (
      <>
        {t("voice-ai.summary")}
        <small className="voice-ai-menu-reason">{refusal}</small>
      </>
    ) : (
      t("voice-ai.summary")
    ),
    disabled: refusal !== null,
    onSelect: () => void ai.summary(),
  };
}
