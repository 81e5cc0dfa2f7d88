// A message's text cut into plain runs and web addresses, so that addresses can be offered as
// links that open outside the interface.

export type MessagePart = { text: string; url?: undefined } | { text: string; url: string };

const WEB_ADDRESS = /https?:\/\/[^\s<>"'）」]+/gi;
const TRAILING = /[.,;:!?)\]。，；：！？]+$/;

export function messageParts(text: string): MessagePart[] {
  const parts: MessagePart[] = [];
  let at = 0;
  for (const match of text.matchAll(WEB_ADDRESS)) {
    const url = match[0].replace(TRAILING, "");
    const start = match.index ?? 0;
    if (start > at) parts.push({ text: text.slice(at, start) });
    parts.push({ text: url, url });
    at = start + url.length;
  }
  if (at < text.length) parts.push({ text: text.slice(at) });
  return parts;
}
