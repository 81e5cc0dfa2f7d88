// The mounted audio players by attachment name: other screens seek them and follow their time.
type Listener = (seconds: number) => void;

interface Player {
  seek(seconds: number): void;
}

const players = new Map<string, Player>();
const listeners = new Map<string, Set<Listener>>();

/** Registers the player of an attachment; answers its unregistration. */
export function registerPlayer(name: string, player: Player): () => void {
  players.set(name, player);
  return () => {
    if (players.get(name) === player) players.delete(name);
  };
}

/** Moves the mounted player of the attachment to `seconds`; false when none is mounted. */
export function seekAudio(name: string, seconds: number): boolean {
  const player = players.get(name);
  if (!player) return false;
  player.seek(seconds);
  return true;
}

/** Calls `callback` with the player's time whenever it changes; answers the unsubscription. */
export function onAudioTime(name: string, callback: Listener): () => void {
  let set = listeners.get(name);
  if (!set) {
    set = new Set();
    listeners.set(name, set);
  }
  set.add(callback);
  return () => {
    set.delete(callback);
    if (set.size === 0) listeners.delete(name);
  };
}

/** Tells the subscribers of an attachment its player's time. */
export function publishAudioTime(name: string, seconds: number): void {
  listeners.get(name)?.forEach((listener) => listener(seconds));
}
