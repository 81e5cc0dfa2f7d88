// Time phrases of quick add: an optional period word, an hour and minutes written with a colon
// or with 点/时 (and 半 for half past).

export const PERIOD_WORDS = "上午|早上|清晨|中午|下午|傍晚|晚上";
const PHRASE = new RegExp(`^(${PERIOD_WORDS})?(\\d{1,2})(?::(\\d{2})|[点时](?:(半)|(\\d{1,2})分?)?)$`);
const AFTERNOON = new Set(["下午", "傍晚", "晚上"]);

const pad2 = (n: number) => String(n).padStart(2, "0");

/** "HH:MM" of a time phrase, or null. */
export function parseTimePhrase(phrase: string): string | null {
  const m = PHRASE.exec(phrase.replace(/\s+/g, ""));
  if (!m) return null;
  let hour = Number(m[2]);
  const minutes = m[3] !== undefined ? Number(m[3]) : m[5] !== undefined ? Number(m[5]) : m[4] ? 30 : 0;
  if (hour > 23 || minutes > 59) return null;
  if (m[1] === "中午" && hour >= 1 && hour <= 5) hour += 12;
  else if (m[1] !== undefined && AFTERNOON.has(m[1]) && hour < 12) hour += 12;
  return `${pad2(hour)}:${pad2(minutes)}`;
}
