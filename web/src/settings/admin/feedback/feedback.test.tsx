// @vitest-environment jsdom
// The feedback section against the service double over loopback.
import { act, cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../../tests/service/harness.mjs";
import { Feedback_Status as Status, Feedback_Type as Kind } from "../../../notes/api";
import { renderSignedIn, signInAlice } from "../../testing/signed-in";
import { feedbackFilter } from "./feedback-filter";

vi.setConfig({ testTimeout: 20_000 });

const root = { username: "root", password: "root-test-password" };
let service: ServiceHandle;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  await service.seed({ users: [{ ...root, role: "ADMIN" }] });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("feedback filter", () => {
  it.each([
    [undefined, undefined, ""],
    [Status.OPEN, undefined, "status==OPEN"],
    [undefined, Kind.BUG, "type==BUG"],
    [Status.CLOSED, Kind.SUGGESTION, "status==CLOSED,type==SUGGESTION"],
  ])("%s and %s give %j", (status, kind, text) => expect(feedbackFilter(status, kind)).toBe(text));
});

describe("feedback section", () => {
  it("filters by type, changes a status at once and re-reads", async () => {
    await signInAlice(service, testUsers.alice);
    const alice = (await import("../../../notes/session")).feedbackServiceClient;
    await alice.createFeedback({ feedback: { type: Kind.BUG, content: "the editor crashes" } });
    await alice.createFeedback({ feedback: { type: Kind.SUGGESTION, content: "dark icons please" } });
    await expect(alice.listFeedbacks({})).rejects.toThrow(/permission denied/);

    await signInAlice(service, root);
    const { setInterfaceLanguage } = await import("../../../frame/i18n");
    await setInterfaceLanguage("en");
    const { Setting } = await import("../..");
    await renderSignedIn(
      <MemoryRouter initialEntries={["/setting?section=feedback"]}>
        <Setting />
      </MemoryRouter>,
    );
    expect(await screen.findByText("the editor crashes")).toBeTruthy();
    expect(screen.getByText(/Total 2/)).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Type"), { target: { value: String(Kind.BUG) } });
    await waitFor(() => expect(screen.queryByText("dark icons please")).toBeNull());
    expect(screen.getByText(/Total 1/)).toBeTruthy();

    await act(async () => void fireEvent.change(screen.getByLabelText("Change status"), { target: { value: String(Status.CLOSED) } }));
    fireEvent.change(screen.getByLabelText("Status"), { target: { value: String(Status.CLOSED) } });
    expect(await screen.findByText("the editor crashes")).toBeTruthy();
    const { feedbackServiceClient } = await import("../../../notes/session");
    expect((await feedbackServiceClient.listFeedbacks({ filter: "status==CLOSED" })).feedbacks.map((f) => f.content)).toEqual(["the editor crashes"]);
  });
});
