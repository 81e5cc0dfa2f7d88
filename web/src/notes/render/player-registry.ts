// The mounted audio players by attachment name: other screens seek them and follow their time. One
// recording can have several players at once (its card in the list and the side pane, say): a control
// reaches the player nearest to it in the page, the one it shares the deepest enclosing element with,
// and the last mounted of those when it stands nowhere near any.
type Listener = (seconds: number) => void;

export interface Player {
  seek(seconds: number): void;
  /** The player's own element; null while it is not in the page. */
  element(): Element | null;
}

interface Follower {
  callback: Listener;
  near(): Element | null;
}

const players = new Map<string, Player[]>();
const followers = new Map<string, Set<Follower>>();

function depth(node: Node): number {
  let n = 0;
  for (let at = node.parentNode; at; at = at.parentNode) n++;
  return n;
}

/** The depth of the deepest element that holds both; -1 when they are in different trees. */
function sharedDepth(a: Element, b: Element): number {
  const above = new Set<Node>();
  for (let at: Node | null = a; at; at = at.parentNode) above.add(at);
  for (let at: Node | null = b; at; at = at.parentNode) if (above.has(at)) return depth(at);
  return -1;
}

function nearestPlayer(name: string, near: Element | null | undefined): Player | undefined {
  const list = players.get(name) ?? [];
  let best: Player | undefined;
  let bestDepth = -Infinity;
  for (const player of list) {
    const element = player.element();
    const d = near && element ? sharedDepth(near, element) : -1;
    if (d >= bestDepth) [best, bestDepth] = [player, d];
  }
  return best;
}

/** Registers a player of an attachment; answers its unregistration. */
export function registerPlayer(name: string, player: Player): () => void {
  players.set(name, [...(players.get(name) ?? []), player]);
  return () => {
    const rest = (players.get(name) ?? []).filter((p) => p !== player);
    if (rest.length > 0) players.set(name, rest);
    else players.delete(name);
  };
}

/** Moves the attachment's player nearest to `near` to `seconds`; false when none is mounted. */
export function seekAudio(name: string, seconds: number, near?: Element | null): boolean {
  const player = nearestPlayer(name, near);
  if (!player) return false;
  player.seek(seconds);
  return true;
}

/** Calls `callback` with the time of the attachment's player nearest to `near()` whenever it changes; answers the unsubscription. */
export function onAudioTime(name: string, callback: Listener, near: () => Element | null): () => void {
  let set = followers.get(name);
  if (!set) {
    set = new Set();
    followers.set(name, set);
  }
  const follower = { callback, near };
  set.add(follower);
  return () => {
    set.delete(follower);
    if (set.size === 0) followers.delete(name);
  };
}

/** Tells the time of one of an attachment's players to those it is the nearest player of. */
export function publishAudioTime(name: string, player: Player, seconds: number): void {
  followers.get(name)?.forEach((follower) => {
    if (nearestPlayer(name, follower.near()) === player) follower.callback(seconds);
  });
}
