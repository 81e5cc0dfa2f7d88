import { afterEach, describe, expect, it } from "vitest";
import { setSignedInUserName } from "../../frame/session/signed-in-user";
import { localEnv, resetLocalMirror } from "../local/environment";
import { connectPageMirror } from "./page-start";

describe("the page's mirror", () => {
  afterEach(() => {
    setSignedInUserName(undefined);
    resetLocalMirror();
  });

  it("belongs to the session's signed-in user once the page has connected it", () => {
    connectPageMirror();
    expect(localEnv().currentUser()).toBeUndefined();
    setSignedInUserName("users/1");
    expect(localEnv().currentUser()).toBe("users/1");
  });
});
