// The server-sent sync doorbell: open streams per user; a change of a user's records rings theirs.

export class Doorbell {
  /** @type {Map<string, Set<import("node:http").ServerResponse>>} */
  streams = new Map();

  /** @param {string} user @param {import("node:http").ServerResponse} res */
  open(user, res) {
    res.writeHead(200, {
      "content-type": "text/event-stream",
      "cache-control": "no-cache",
      connection: "keep-alive",
    });
    res.write(": connected\n\n");
    const set = this.streams.get(user) ?? new Set();
    set.add(res);
    this.streams.set(user, set);
    const keepAlive = setInterval(() => res.write(": keep-alive\n\n"), 25_000);
    res.on("close", () => {
      clearInterval(keepAlive);
      set.delete(res);
    });
  }

  /** Rings the streams of one user, or of every user. @param {string} [user] @returns {number} */
  ring(user) {
    let count = 0;
    for (const [owner, set] of this.streams) {
      if (user !== undefined && owner !== user) continue;
      for (const res of set) {
        res.write("event: ping\ndata: {}\n\n");
        count += 1;
      }
    }
    return count;
  }

  closeAll() {
    for (const set of this.streams.values()) for (const res of set) res.end();
    this.streams.clear();
  }
}
