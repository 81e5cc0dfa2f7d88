// jsdom lays nothing out, while the editor asks text ranges for rectangles when it moves or
// scrolls the caret: empty rectangles stand in.
Range.prototype.getClientRects = () => [] as unknown as DOMRectList;
Range.prototype.getBoundingClientRect = () => new DOMRect();
