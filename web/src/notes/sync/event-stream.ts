// Splits a server-sent event stream into events as its bytes arrive. Line ends may be "\r\n" or
// "\n"; both read as "\n" before events are cut at blank lines.

/** Feeds chunks in order; each call answers the complete events the chunk finished, oldest first. */
export interface EventSplitter {
  push(chunk: Uint8Array): string[];
}

export function createEventSplitter(): EventSplitter {
  const decoder = new TextDecoder("utf-8");
  let buffer = "";
  return {
    push(chunk) {
      // The whole buffer is normalised, so a "\r" that ended the last chunk pairs with a leading "\n".
      buffer = (buffer + decoder.decode(chunk, { stream: true })).replace(/\r\n/g, "\n");
      const events: string[] = [];
      let end = buffer.indexOf("\n\n");
      while (end >= 0) {
        events.push(buffer.slice(0, end));
        buffer = buffer.slice(end + 2);
        end = buffer.indexOf("\n\n");
      }
      return events;
    },
  };
}

/** Whether an event is a doorbell ping. */
export function isPingEvent(event: string): boolean {
  return event.includes("event: ping");
}
