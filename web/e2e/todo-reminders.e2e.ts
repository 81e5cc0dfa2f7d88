// Reminders of the to-do page in Chromium, signed in to a service double of its own: outside the
// shell nothing is handed to a plugin, and the page's own check shows the card of a reminder that
// has just fallen due; "Remind me later" moves the reminder 10 minutes on in its memo.
import { expect, it } from "vitest";
import { signedInSuite } from "./signed-in-app";

const suite = signedInSuite();

const pad2 = (n: number) => String(n).padStart(2, "0");
const reminderValue = (at: Date) =>
  `${at.getFullYear()}-${pad2(at.getMonth() + 1)}-${pad2(at.getDate())} ${pad2(at.getHours())}:${pad2(at.getMinutes())}`;

it("shows the card of a due reminder and snoozes it in its memo", { timeout: 180_000 }, async () => {
  await suite.app.service.reset();
  const due = new Date(Date.now() - 60_000);
  await suite.app.service.seed({
    rarid: [
      { id: "chores", creator: "alice", content: `Chores\n\n- [ ] water the plants ⏰ ${reminderValue(due)}`, visibility: "PRIVATE" },
    ],
  });
  const page = await suite.app.openAs(suite.browser, "/todo", { width: 1100, height: 800 });
  const card = page.getByRole("dialog", { name: "To-do reminder" });
  await expect.poll(() => card.locator("h2").textContent()).toBe("water the plants");
  await expect.poll(() => page.evaluate(() => document.activeElement?.textContent)).toBe("Complete");
  await page.screenshot({ path: `${process.env.QUILVANE_SCREENSHOTS ?? "/tmp"}/todo-reminder-card.png` });

  await card.getByRole("button", { name: "Remind me later" }).click();
  await expect.poll(() => card.count()).toBe(0);
  await expect.poll(() => page.getByText("Snoozed for 10 minutes").count()).toBeGreaterThan(0);
  const later = reminderValue(new Date(due.getTime() + 600_000));
  const memoText = () =>
    page.evaluate(async (url) => {
      const answer = await fetch(`${url}/lumbrel.api.v1.MemoService/GetMemo`, {
        method: "POST",
        headers: { "content-type": "application/json", authorization: `Bearer ${localStorage.getItem("lumbrel_access_token")}` },
        body: JSON.stringify({ name: "rarid/chores" }),
      });
      return ((await answer.json()) as { content?: string }).content;
    }, suite.app.service.url);
  await expect.poll(memoText).toBe(`Chores\n\n- [ ] water the plants ⏰ ${later}`);
  await page.context().close();
});
