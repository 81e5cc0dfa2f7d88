// @vitest-environment jsdom
// The daily-review section signed in to the service double over loopback.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { renderSetting, signedInService, storedGeneral } from "../testing/signed-in";

signedInService();
afterEach(() => {
  vi.restoreAllMocks();
});

async function openReview() {
  return renderSetting("daily-review");
}
const chooseScope = async (label: string) => {
  fireEvent.click(await screen.findByRole("button", { name: /^Notes/ }));
  await act(async () => void fireEvent.click(screen.getByRole("radio", { name: label })));
};

describe("daily review", () => {
  it("shows the defaults: all notes, all time, five cards, the reminder off", async () => {
    await openReview();
    expect((await screen.findByRole("button", { name: /^Notes/ })).textContent).toContain("All notes");
    expect(screen.getByRole("button", { name: /Time range/ }).textContent).toContain("All time");
    expect(screen.getByRole("button", { name: /Cards per day/ }).textContent).toContain("5 cards");
    expect(screen.getByRole("switch", { name: "Daily review reminder" }).getAttribute("aria-checked")).toBe("false");
    expect((screen.getByRole("button", { name: /Reminder time/ }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByRole("button", { name: /Reminder time/ }).textContent).toContain("09:00");
  });

  it("closing the tag picker with nothing chosen after exclude stays at all notes and writes nothing", async () => {
    const { userServiceClient } = await import("../../frame/service/session/clients");
    await openReview();
    const update = vi.spyOn(userServiceClient, "updateUserSetting");
    await chooseScope("All but these tags");
    const picker = screen.getByRole("dialog", { name: "Tags" });
    await act(async () => void fireEvent.click(within(picker).getByRole("button", { name: "Done (0)" })));
    expect(await screen.findByText("No tags chosen — back to all notes")).toBeTruthy();
    expect(update).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: /^Notes/ }).textContent).toContain("All notes");
  });

  it("picking tags after include writes scope and tags together", async () => {
    await openReview();
    await chooseScope("Only these tags");
    const picker = screen.getByRole("dialog", { name: "Tags" });
    // The picker lists the tags once their counts have come from the service.
    const first = (await within(picker).findAllByRole("checkbox"))[0]!;
    const tag = first.parentElement!.textContent!.replace(/^#/, "").replace(/\d+$/, "");
    fireEvent.click(first);
    await act(async () => void fireEvent.click(within(picker).getByRole("button", { name: "Done (1)" })));
    await waitFor(async () => expect(await storedGeneral()).toMatchObject({ reviewScope: "include", reviewTags: [tag] }));
    expect(screen.getByRole("button", { name: /^Tags/ }).textContent).toContain(tag);
  });

  it("the review count steps between 1 and 50", async () => {
    await openReview();
    fireEvent.click(await screen.findByRole("button", { name: /Cards per day/ }));
    fireEvent.click(screen.getByRole("button", { name: "+" }));
    fireEvent.click(screen.getByRole("button", { name: "+" }));
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Done" })));
    await waitFor(async () => expect((await storedGeneral())?.reviewDailyGoal).toBe(7));
  });

  it("moves an old goal and disposition from local storage to the account once", async () => {
    localStorage.setItem("random-review-daily-goal", "12");
    localStorage.setItem("random-review-card-disposition", "archive");
    localStorage.setItem("random-review-notification", "{}");
    await openReview();
    await waitFor(async () => expect(await storedGeneral()).toMatchObject({ reviewDailyGoal: 12, reviewLuhmannDisposition: "archive" }));
    await waitFor(() => expect(localStorage.getItem("random-review-daily-goal")).toBeNull());
    expect(localStorage.getItem("random-review-card-disposition")).toBeNull();
    expect(localStorage.getItem("random-review-notification")).toBeNull();
  });
});
