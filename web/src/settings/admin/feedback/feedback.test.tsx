// @vitest-environment jsdom
// The feedback section against the service double over loopback.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { testUsers } from "../../../../../tests/service/harness.mjs";
import { FeedbackReply_Author as Author, Feedback_Status as Status, Feedback_Type as Kind } from "../../../frame/service/api";
import { adminService, renderSetting, root, signInAlice } from "../../testing/signed-in";
import { feedbackFilter } from "./feedback-filter";

const service = adminService();

describe("feedback filter", () => {
  it.each([
    [undefined, undefined, ""],
    [Status.IN_PROGRESS, undefined, "status==IN_PROGRESS"],
    [undefined, Kind.ACCOUNT, "type==ACCOUNT"],
    [Status.RESOLVED, Kind.SUGGESTION, "status==RESOLVED,type==SUGGESTION"],
  ])("%s and %s give %j", (status, kind, text) => expect(feedbackFilter(status, kind)).toBe(text));
});

/** Renders the section signed in as the administrator; answers the spied list call. */
async function openFeedback() {
  await signInAlice(service, root);
  const list = vi.spyOn((await import("../../../frame/service/session/clients")).feedbackServiceClient, "listFeedbacks");
  await renderSetting("feedback");
  return list;
}

const rowOf = (text: string) => screen.getByText(text).closest("article") as HTMLElement;

describe("feedback section", () => {
  it("lists newest update first, filters by type, changes a status at once and re-reads", async () => {
    await signInAlice(service, testUsers.alice);
    const alice = (await import("../../../frame/service/session/clients")).feedbackServiceClient;
    await alice.createFeedback({ feedback: { type: Kind.BUG, content: "the editor crashes" } });
    await alice.createFeedback({ feedback: { type: Kind.ACCOUNT, content: "cannot change my e-mail" } });
    await expect(alice.listFeedbacks({})).rejects.toThrow(/permission denied/);

    const list = await openFeedback();
    expect(await screen.findByText("the editor crashes")).toBeTruthy();
    expect(list).toHaveBeenCalledWith({ pageSize: 100, filter: "", orderBy: "update_time desc" });
    expect(screen.getByText("Total 2 · Unread 2")).toBeTruthy();
    const contents = () => [...document.querySelectorAll(".setting-feedback-row p")].map((p) => p.textContent);
    expect(contents()).toEqual(["cannot change my e-mail", "the editor crashes"]);

    await act(
      async () =>
        void fireEvent.change(within(rowOf("the editor crashes")).getByLabelText("Change status"), {
          target: { value: String(Status.IN_PROGRESS) },
        }),
    );
    await waitFor(() => expect(contents()).toEqual(["the editor crashes", "cannot change my e-mail"]));
    expect(rowOf("the editor crashes").querySelector(".setting-badge")?.textContent).toBe("In progress");

    fireEvent.change(screen.getByLabelText("Type"), { target: { value: String(Kind.ACCOUNT) } });
    await waitFor(() => expect(screen.queryByText("the editor crashes")).toBeNull());
    expect(screen.getByText(/Total 1/)).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Status"), { target: { value: String(Status.IN_PROGRESS) } });
    await waitFor(() => expect(screen.queryByText("cannot change my e-mail")).toBeNull());
    expect(list).toHaveBeenLastCalledWith({ pageSize: 100, filter: "status==IN_PROGRESS,type==ACCOUNT", orderBy: "update_time desc" });
  });

  it("names the creator; answers as staff in the conversation, which clears the unread dot; shows the client log", async () => {
    await signInAlice(service, testUsers.alice);
    const alice = (await import("../../../frame/service/session/clients")).feedbackServiceClient;
    const sent = await alice.createFeedback({ feedback: { type: Kind.BUG, content: "sync stops", clientLog: "sync: timed out" } });
    await alice.createFeedback({ feedback: { type: Kind.OTHER, content: "thanks" } });
    await alice.createFeedbackReply({ name: sent.name, reply: { author: Author.USER, content: "still broken" } });
    await expect(alice.createFeedbackReply({ name: sent.name, reply: { author: Author.STAFF, content: "fixed" } })).rejects.toThrow(
      /permission denied/,
    );

    await openFeedback();
    await screen.findByText("sync stops");
    expect(await within(rowOf("thanks")).findByText("Alice")).toBeTruthy();
    expect(within(rowOf("thanks")).getByRole("button", { name: "View logs" }).hasAttribute("disabled")).toBe(true);
    fireEvent.click(within(rowOf("sync stops")).getByRole("button", { name: "View logs" }));
    expect(within(await screen.findByRole("dialog", { name: "Client log" })).getByText("sync: timed out")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));

    fireEvent.click(within(rowOf("sync stops")).getByRole("button", { name: "Reply" }));
    const dialog = await screen.findByRole("dialog", { name: "Feedback conversation" });
    expect(await within(dialog).findByText("still broken")).toBeTruthy();
    fireEvent.change(within(dialog).getByLabelText("Your reply"), { target: { value: " We are on it " } });
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "Send reply" })));
    expect(await within(dialog).findByText("We are on it")).toBeTruthy();
    fireEvent.click(within(dialog).getByRole("button", { name: "Close" }));
    await waitFor(() => expect(within(rowOf("sync stops")).queryByRole("img", { name: "Unread replies" })).toBeNull());
    expect(within(rowOf("thanks")).getByRole("img", { name: "Unread replies" })).toBeTruthy();

    const { feedbackServiceClient } = await import("../../../frame/service/session/clients");
    const stored = await feedbackServiceClient.getFeedback({ name: sent.name });
    expect(stored.replies.map((r) => [r.author, r.content])).toEqual([
      [Author.USER, "still broken"],
      [Author.STAFF, "We are on it"],
    ]);
  });
});
