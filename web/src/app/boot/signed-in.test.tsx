// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { BootSession } from "../../frame/session";
import { InitGate } from "./InitGate";
import { registerSignedInStart } from "./signed-in";

afterEach(cleanup);

describe("the start for a signed-in user", () => {
  const gate = (session: Partial<BootSession>, noteWindow = false) => (
    <InitGate session={{ initialized: true, hasAccessToken: true, initialize: () => {}, ...session }} noteWindow={noteWindow} hashRouting>
      <p>page</p>
    </InitGate>
  );

  it("runs once the user is known, stops when the user changes or signs out", () => {
    const stop = vi.fn();
    const start = vi.fn(() => stop);
    const unregister = registerSignedInStart(start);
    const { rerender } = render(gate({}));
    expect(start).not.toHaveBeenCalled();
    rerender(gate({ signedInUser: "users/1" }));
    rerender(gate({ signedInUser: "users/1" }));
    expect(start).toHaveBeenCalledTimes(1);
    expect(start).toHaveBeenLastCalledWith("users/1");
    rerender(gate({ signedInUser: "users/2" }));
    expect(stop).toHaveBeenCalledTimes(1);
    expect(start).toHaveBeenLastCalledWith("users/2");
    rerender(gate({}));
    expect(stop).toHaveBeenCalledTimes(2);
    expect(start).toHaveBeenCalledTimes(2);
    unregister();
  });

  it("runs a start registered after the user signed in, and stops it with the others", () => {
    const { rerender } = render(gate({ signedInUser: "users/1" }));
    const stop = vi.fn();
    const start = vi.fn(() => stop);
    const unregister = registerSignedInStart(start);
    expect(start).toHaveBeenCalledExactlyOnceWith("users/1");
    rerender(gate({}));
    expect(stop).toHaveBeenCalledTimes(1);
    unregister();
  });

  it("never runs in a note window", () => {
    const start = vi.fn(() => () => {});
    const unregister = registerSignedInStart(start);
    render(gate({ signedInUser: "users/1" }, true));
    expect(start).not.toHaveBeenCalled();
    unregister();
  });
});
