// A fade at the top edge of a scroll area: the content scrolls out under it instead of being cut.
export function ScrollEdgeVeil({ scrimColor = "var(--background, #fff)" }: { scrimColor?: string }) {
  return (
    <div className="scroll-edge-veil" aria-hidden="true" style={{ background: `linear-gradient(to bottom, ${scrimColor}, transparent)` }} />
  );
}
