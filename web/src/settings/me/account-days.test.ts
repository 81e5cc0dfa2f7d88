import { expect, it } from "vitest";
import { accountDays } from "./account-days";

it.each([
  ["created a minute before midnight, asked a minute after", new Date(2026, 2, 1, 23, 59), new Date(2026, 2, 2, 0, 1), 2],
  ["the same day", new Date(2026, 2, 1, 8), new Date(2026, 2, 1, 20), 1],
  ["across the spring clock change", new Date(2026, 2, 1, 12), new Date(2026, 3, 1, 12), 32],
  ["a clock behind the creation date", new Date(2026, 2, 5), new Date(2026, 2, 1), 1],
])("%s", (_case, created, now, days) => {
  expect(accountDays(created, now)).toBe(days);
});
