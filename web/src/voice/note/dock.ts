// When the voice-note dock hides: near the top it always shows; a step down of more than 8 px hides
// it, a step up of more than 4 px shows it.
export function dockVisibility(hidden: boolean, previous: number, top: number): boolean {
  if (top <= 6) return false;
  if (top - previous > 8) return true;
  if (previous - top > 4) return false;
  return hidden;
}
