// Update times of the double: whole seconds, strictly increasing across the whole instance, so
// that a sync cursor made of one time never skips or repeats a change.
export class Clock {
  last = 0;

  /** @param {number} [floor] a time that the next tick must pass (seeded records) */
  tick(floor = 0) {
    this.last = Math.max(
      Math.floor(Date.now() / 1000),
      this.last + 1,
      floor + 1,
    );
    return this.last;
  }

  /** Makes later ticks come after a seeded time. @param {number} seconds */
  see(seconds) {
    this.last = Math.max(this.last, seconds);
  }
}
