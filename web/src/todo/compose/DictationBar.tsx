// The bar shown while dictating: a red dot with the elapsed time, the microphone's level and the stop button.
import { useT } from "../../kit";
import { ComposeIcon } from "./ComposeIcon";
import { LevelMeter } from "./LevelMeter";

export const elapsedText = (seconds: number): string => `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;

export function DictationBar({ seconds, stream, onStop }: { seconds: number; stream: MediaStream | null; onStop(): void }) {
  const t = useT();
  return (
    <div className="todo-dictation-bar">
      <span className="todo-dictation-dot" aria-hidden="true" />
      <span className="todo-dictation-time">{elapsedText(seconds)}</span>
      <LevelMeter stream={stream} />
      <button type="button" className="todo-composer-round" data-stop aria-label={t("todo.composer.stop")} onClick={onStop}>
        <ComposeIcon name="stop" size={18} />
      </button>
    </div>
  );
}
