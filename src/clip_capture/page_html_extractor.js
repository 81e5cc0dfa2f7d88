// The clipper's page reader, evaluated in an outside page's top document: its value is {html, href,
// title} (the document type line and a copy of the root element without scripts, styles and other
// non-content elements), or {error} when it throws.
(() => {
  try {
    const root = document.documentElement.cloneNode(true);
    for (const el of root.querySelectorAll('script,style,noscript,template,iframe,link,svg')) {
      if (el.tagName === 'SCRIPT' && /math\/tex/i.test(el.getAttribute('type') || '')) continue;
      el.remove();
    }
    const type = document.doctype;
    const line = type ? '<!DOCTYPE ' + type.name + '>' : '';
    return { html: line + root.outerHTML, href: location.href || '', title: (document.title || '').trim() };
  } catch (e) {
    return { error: e && e.message !== undefined ? String(e.message) : String(e) };
  }
})();
