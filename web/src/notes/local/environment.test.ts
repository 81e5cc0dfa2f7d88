import { afterEach, describe, expect, it } from "vitest";
import { setSignedInUserName } from "../../frame/session/signed-in-user";
import { localEnv, resetLocalMirror } from "./environment";

describe("the local mirror's user", () => {
  afterEach(() => {
    setSignedInUserName(undefined);
    resetLocalMirror();
  });

  it("follows the session's signed-in user", () => {
    expect(localEnv().currentUser()).toBeUndefined();
    setSignedInUserName("users/1");
    expect(localEnv().currentUser()).toBe("users/1");
    setSignedInUserName(undefined);
    expect(localEnv().currentUser()).toBeUndefined();
  });
});
