// The release notes as Markdown, loaded with the dialog that shows them.
import { MemoContent } from "../notes";

export default function ReleaseNotes({ notes }: { notes: string }) {
  return <MemoContent content={notes} className="app-update-notes-body" />;
}
