// The in-page quick-memo editor over any signed-in page.
import { Dialog } from "../../kit";

export interface QuickMemoDialogState {
  open: boolean;
  seed?: string;
  voice: boolean;
}

export function QuickMemoDialog({ state, onClose }: { state: QuickMemoDialogState; onClose(): void }) {
  return (
    <Dialog open={state.open} onClose={onClose} closeButton={false} className="layout-quick-memo-dialog">
      <div data-voice={state.voice || undefined}>{state.seed}</div>
    </Dialog>
  );
}
