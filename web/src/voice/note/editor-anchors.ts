// The time anchors of a voice memo in the live-preview editor: above each paragraph that lines up with
// the recording, an uneditable chip with the paragraph's first mark (bookmark icon) or its start; a
// click seeks the recording's player nearest to the editor there, and the chip of the paragraph that
// is playing is active.
// The anchors are worked out again on every change of the text.
import { RangeSetBuilder, StateEffect, StateField, type EditorState, type Extension } from "@codemirror/state";
import { Decoration, EditorView, ViewPlugin, WidgetType, type DecorationSet } from "@codemirror/view";
import { t } from "../../kit";
import { clockText, onAudioTime, seekAudio, type VoiceAnchors } from "../../notes";
import { paragraphAnchors, type ParagraphAnchor } from "./speech-lines";
import { activeParagraphAt } from "./timeline";
import "./voice-paper.css";
import "./voice-card.css";

class AnchorChip extends WidgetType {
  constructor(
    readonly attachment: string,
    readonly anchor: ParagraphAnchor,
    readonly active: boolean,
  ) {
    super();
  }
  eq(other: AnchorChip) {
    return (
      other.attachment === this.attachment &&
      other.anchor.start === this.anchor.start &&
      other.anchor.mark === this.anchor.mark &&
      other.active === this.active
    );
  }
  toDOM() {
    const row = document.createElement("div");
    row.className = "cm-voice-anchor";
    const chip = document.createElement("button");
    chip.type = "button";
    chip.className = "voice-time-chip";
    if (this.active) chip.dataset.active = "true";
    const { mark, start } = this.anchor;
    if (mark === undefined) chip.textContent = clockText(start);
    else {
      chip.textContent = `⚑ ${clockText(mark)}`;
      chip.setAttribute("aria-label", t("voice-capture.mark-chip", { time: clockText(mark) }));
    }
    chip.addEventListener("mousedown", (event) => event.preventDefault());
    chip.addEventListener("click", () => void seekAudio(this.attachment, start, chip));
    row.append(chip);
    return row;
  }
  ignoreEvent() {
    return true;
  }
}

interface AnchorState {
  anchors: ParagraphAnchor[];
  active: number;
  decorations: DecorationSet;
}

const setPlaying = StateEffect.define<number>();

function decorate(state: EditorState, attachment: string, anchors: readonly ParagraphAnchor[], active: number): DecorationSet {
  const builder = new RangeSetBuilder<Decoration>();
  anchors.forEach((anchor, i) => {
    const at = state.doc.line(anchor.line + 1).from;
    builder.add(at, at, Decoration.widget({ widget: new AnchorChip(attachment, anchor, i === active), block: true, side: -1 }));
  });
  return builder.finish();
}

export function voiceAnchorsExtension({ attachmentName, sentences, marks }: VoiceAnchors): Extension {
  const compute = (state: EditorState, active: number): AnchorState => {
    const anchors = paragraphAnchors(state.doc.toString(), sentences, marks);
    const shown = Math.min(active, anchors.length - 1);
    return { anchors, active: shown, decorations: decorate(state, attachmentName, anchors, shown) };
  };
  const field = StateField.define<AnchorState>({
    create: (state) => compute(state, -1),
    update(value, tr) {
      const playing = tr.effects.findLast((e) => e.is(setPlaying))?.value;
      if (tr.docChanged) return compute(tr.state, playing ?? value.active);
      if (playing === undefined || playing === value.active) return value;
      return { ...value, active: playing, decorations: decorate(tr.state, attachmentName, value.anchors, playing) };
    },
    provide: (f) => EditorView.decorations.from(f, (value) => value.decorations),
  });
  // The player's time moves the active chip.
  const follow = ViewPlugin.define((view) => {
    const stop = onAudioTime(
      attachmentName,
      (seconds) => {
        const { anchors, active } = view.state.field(field);
        const playing = activeParagraphAt(anchors, seconds);
        if (playing !== active) view.dispatch({ effects: setPlaying.of(playing) });
      },
      () => view.dom,
    );
    return { destroy: stop };
  });
  return [field, follow];
}
