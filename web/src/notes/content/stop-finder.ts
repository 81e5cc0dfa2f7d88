/**
 * Finds the first of a set of characters at or after a position. Answers are remembered, so asking from
 * positions that only grow costs one pass over the text in all: link scanners stay linear on long lines.
 */
export function stopFinder(text: string, stops: string): (from: number) => number {
  let askedFrom = 0;
  let answer = -1;
  return (from) => {
    if (answer >= 0 && from >= askedFrom && from <= answer) return answer;
    let i = from;
    while (i < text.length && !stops.includes(text[i])) i += 1;
    askedFrom = from;
    answer = i;
    return i;
  };
}
