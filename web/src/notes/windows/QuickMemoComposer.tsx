// The memo composer of the quick-memo window.
export function QuickMemoComposer(_props: { onSaved(): void }) {
  return <div className="quick-memo-composer" />;
}
