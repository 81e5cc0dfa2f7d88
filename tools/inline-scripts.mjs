// The bodies of a page's inline scripts (those without a src attribute), in page order, exactly as
// they stand between the tags: the text a script hash is taken over.
const SCRIPT = /<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi;
const SRC = /(^|\s)src\s*=/i;

export function inlineScripts(html) {
  const out = [];
  for (const m of html.matchAll(SCRIPT)) {
    if (!SRC.test(m[1])) out.push(m[2]);
  }
  return out;
}
