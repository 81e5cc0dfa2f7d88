import { expect, it } from "vitest";
import { daysLeft } from "./AccountDeletionPending";

it.each([
  [90 * 60_000, 1],
  [0, 1],
  [-5_000, 1],
  [86_400_000, 1],
  [86_400_001, 2],
  [7 * 86_400_000 - 1, 7],
])("a purge %d ms away leaves %d days", (ms, days) => expect(daysLeft(1_000_000 + ms, 1_000_000)).toBe(days));
