// The local mirror's signed-in user, set by the authentication provider.
import { configureLocalMirror } from "../../notes/local";

export function setLocalMirrorUser(name: string | undefined): void {
  configureLocalMirror({ currentUser: () => name });
}
