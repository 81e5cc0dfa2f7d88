// jsdom lays nothing out: the list tests give the scroll area a window of 800 px and every card 100 px.
export const VIEW_HEIGHT = 800;
export const CARD_HEIGHT = 100;
const WIDTH = 600;
/** Taller than any list of the tests: the list itself bounds its scrolling. */
const SCROLL_HEIGHT = 1e9;

function heightOf(el: HTMLElement): number {
  if (el.classList.contains("memo-list-scroller")) return VIEW_HEIGHT;
  return el.classList.contains("memo-list-row") ? CARD_HEIGHT : 0;
}

/** Installs the sizes; answers their removal. */
export function stubListLayout(): () => void {
  const proto = HTMLElement.prototype;
  const keys = ["offsetHeight", "clientHeight", "offsetWidth", "clientWidth", "scrollHeight"] as const;
  const saved = keys.map(
    (key) => [key, Object.getOwnPropertyDescriptor(Element.prototype, key) ?? Object.getOwnPropertyDescriptor(proto, key)] as const,
  );
  const rect = proto.getBoundingClientRect;
  const scrollTo = proto.scrollTo;
  proto.scrollTo = function (this: HTMLElement, options?: ScrollToOptions | number) {
    if (typeof options === "object" && options.top !== undefined) this.scrollTop = options.top;
    this.dispatchEvent(new Event("scroll"));
  } as typeof proto.scrollTo;
  for (const key of keys) {
    Object.defineProperty(proto, key, {
      configurable: true,
      get(this: HTMLElement) {
        if (key === "scrollHeight") return this.classList.contains("memo-list-scroller") ? SCROLL_HEIGHT : heightOf(this);
        return key.endsWith("Height") ? heightOf(this) : WIDTH;
      },
    });
  }
  proto.getBoundingClientRect = function (this: HTMLElement) {
    const h = heightOf(this);
    return { x: 0, y: 0, top: 0, left: 0, right: WIDTH, bottom: h, width: WIDTH, height: h, toJSON: () => ({}) } as DOMRect;
  };
  return () => {
    for (const [key, descriptor] of saved) {
      if (descriptor) Object.defineProperty(proto, key, descriptor);
      else delete (proto as unknown as Record<string, unknown>)[key];
    }
    proto.getBoundingClientRect = rect;
    proto.scrollTo = scrollTo;
  };
}
