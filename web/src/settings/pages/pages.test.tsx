// @vitest-environment jsdom
// The pages at "/stats" and "/inbox" signed in to the service double: the header on wide screens,
// then the statistics content and the notifications content with its own filters.
import { fireEvent, screen, waitFor } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router";
import { describe, expect, it, vi } from "vitest";
import { renderSignedIn, sendNotification, signedInService } from "../testing/signed-in";

const service = signedInService();
const root = { username: "root", password: "root-test-password" };

async function openPage(path: "/stats" | "/inbox") {
  const { StatsPage, Inboxes } = await import("..");
  return renderSignedIn(
    <MemoryRouter initialEntries={["/", path]}>
      <Routes>
        <Route path="/" element={<p>home</p>} />
        <Route path="/stats" element={<StatsPage />} />
        <Route path="/inbox" element={<Inboxes />} />
      </Routes>
    </MemoryRouter>,
  );
}

describe("the statistics page", () => {
  it("shows its title and the user's statistics; its back button goes back", async () => {
    await openPage("/stats");
    expect(screen.getByRole("heading", { name: "Statistics" })).toBeTruthy();
    expect(await screen.findByText("Total rarid")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Back" }));
    expect(await screen.findByText("home")).toBeTruthy();
  });

  it("has no header of its own on a narrow screen", async () => {
    vi.stubGlobal("matchMedia", (query: string) => ({ matches: false, media: query, addEventListener() {}, removeEventListener() {} }));
    await openPage("/stats");
    expect(await screen.findByText("Total rarid")).toBeTruthy();
    expect(screen.queryByRole("heading", { name: "Statistics" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Back" })).toBeNull();
  });
});

describe("the inbox page", () => {
  it("lists the notifications with the unread count, its own filters and mark-all-as-read", async () => {
    await service.seed({ users: [{ ...root, role: "ADMIN" }] });
    await sendNotification(service, root, { title: "Maintenance", content: "Tonight at ten." });
    await openPage("/inbox");
    expect(screen.getByRole("heading", { name: "Notifications" })).toBeTruthy();
    expect(await screen.findByText("Maintenance")).toBeTruthy();
    expect(await screen.findByText("1 unread")).toBeTruthy();
    expect(screen.getAllByRole("tab").map((tab) => tab.textContent)).toEqual(["All", "Unread", "Archived"]);
    fireEvent.click(screen.getByRole("button", { name: "Mark all as read" }));
    expect(await screen.findByText("0 unread")).toBeTruthy();
    fireEvent.click(screen.getByRole("tab", { name: "Unread" }));
    await waitFor(() => expect(screen.queryByText("Maintenance")).toBeNull());
  });
});
