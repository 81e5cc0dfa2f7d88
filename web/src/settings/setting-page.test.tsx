// @vitest-environment jsdom
// The settings page signed in to the service double: which section a query opens, and the
// preference section's rows and choosers.
import { create } from "@bufbuild/protobuf";
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { describe, expect, it } from "vitest";
import { alice, renderSignedIn, signedInService, storedGeneral } from "./testing/signed-in";

signedInService();

async function openPage(query: string) {
  const { Setting } = await import(".");
  return renderSignedIn(
    <MemoryRouter initialEntries={[`/setting${query}`]}>
      <Setting />
    </MemoryRouter>,
  );
}

async function storeGeneral(fields: Record<string, unknown>) {
  const { userServiceClient } = await import("../frame/service/session/clients");
  const api = await import("../frame/service/api");
  await userServiceClient.updateUserSetting({
    setting: create(api.UserSettingSchema, {
      name: `${alice.name}/settings/GENERAL`,
      value: { case: "generalSetting", value: create(api.UserSetting_GeneralSettingSchema, fields) },
    }),
    updateMask: { paths: Object.keys(fields).map((f) => f.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`)) },
  });
}

describe("settings page", () => {
  it("shows the account section for a section the user may not see", async () => {
    await openPage("?section=member");
    expect(await screen.findByRole("heading", { name: /Account & Security/ })).toBeTruthy();
  });

  it("opens the preference section for section=navigation", async () => {
    await openPage("?section=navigation");
    expect(await screen.findByRole("heading", { name: /Preferences/ })).toBeTruthy();
    expect(screen.getByText("Note display")).toBeTruthy();
  });

  it("a stored font size of 15 displays as the standard size and is offered as it", async () => {
    await storeGeneral({ fontSize: "15" });
    await openPage("?section=preference");
    const row = await screen.findByRole("button", { name: /Font size/ });
    await waitFor(() => expect(row.textContent).toContain("Standard"));
    fireEvent.click(row);
    const dialog = screen.getByRole("dialog");
    expect(within(dialog).getByRole("radio", { name: "Standard" }).getAttribute("aria-checked")).toBe("true");
    expect(within(dialog).queryByRole("radio", { name: "15" })).toBeNull();
    expect(within(dialog).getByRole("radio", { name: "Large" }).querySelector("span")!.style.fontSize).toBe("19px");
    await act(async () => void fireEvent.click(within(dialog).getByRole("radio", { name: "24" })));
    await waitFor(async () => expect((await storedGeneral())?.fontSize).toBe("24"));
    await waitFor(() => expect(row.textContent).toContain("24px"));
  });

  it("choosing delete for reviewed cards asks first and writes only once confirmed", async () => {
    await openPage("?section=preference");
    fireEvent.click(await screen.findByRole("button", { name: /After reviewing a card/ }));
    fireEvent.click(screen.getByRole("radio", { name: "Delete it" }));
    expect(screen.getByText("Reviewed cards will be deleted. Continue?")).toBeTruthy();
    expect((await storedGeneral())?.reviewLuhmannDisposition).toBe("");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Confirm" })));
    await waitFor(async () => expect((await storedGeneral())?.reviewLuhmannDisposition).toBe("delete"));
  });

  it("the reminder time writes a normalised time and is disabled while reminders are off", async () => {
    await openPage("?section=preference");
    const time = await screen.findByRole("button", { name: /Reminder time/ });
    fireEvent.click(time);
    fireEvent.change(screen.getByLabelText("Reminder time", { selector: "input" }), { target: { value: "07:05" } });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Done" })));
    await waitFor(async () => expect((await storedGeneral())?.todoReminderTime).toBe("07:05"));
    await act(async () => void fireEvent.click(screen.getByRole("switch", { name: "Remind me of to-dos" })));
    await waitFor(async () => expect((await storedGeneral())?.todoReminderMuted).toBe(true));
    // The row follows the answer of the write, which may arrive after the service has stored it.
    await waitFor(() => expect((screen.getByRole("button", { name: /Reminder time/ }) as HTMLButtonElement).disabled).toBe(true));
  });
});
