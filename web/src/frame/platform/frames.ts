// Waiting for the page to have painted: two animation frames.

export function afterTwoFrames(run: () => void): void {
  requestAnimationFrame(() => requestAnimationFrame(run));
}
