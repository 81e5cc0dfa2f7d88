// What the clipping area adds to the memo screens, registered once when the application starts: the
// "Web clip" item of the quick-create menu and the clipped-article header.
import { registerMemoHeader, registerQuickCreate, type QuickCreateDialogProps } from "../notes";
import { ClipArticleHeader } from "./ClipArticleHeader";
import { ClipLinkDialog } from "./ClipLinkDialog";

function QuickClipDialog({ open, onOpenChange, openMemo }: QuickCreateDialogProps) {
  return <ClipLinkDialog open={open} onOpenChange={onOpenChange} onCaptured={(memo) => openMemo(memo.name)} />;
}

export function registerClipping(): void {
  registerQuickCreate({ key: "clip", labelKey: "quick-create.clip", Dialog: QuickClipDialog });
  registerMemoHeader(ClipArticleHeader);
}
