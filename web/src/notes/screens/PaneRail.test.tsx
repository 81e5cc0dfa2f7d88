// @vitest-environment jsdom
import { cleanup, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { PaneRail } from "./PaneRail";
import { mirrorWith, renderAt } from "./screens.test-support";

afterEach(cleanup);

const rail = (name: string) => (
  <PaneRail memoName={name} content={"The target\n\nBlock one ^b1"} tab="relations" onTab={() => {}} onHeading={() => {}} />
);

describe("the pane's relations", () => {
  it("names each linking memo once by its title and shows its excerpt as plain text", async () => {
    await mirrorWith([
      ["target", { content: "The target" }],
      ["a", { content: "# Trip **plans**. More words\n\nSee [[memo:target|the target]] and [[memo:target#b1]] for **dates**" }],
      ["b", { content: "> [[memo:target]] quoted" }],
    ]);
    const { container } = renderAt("/", [{ path: "/", element: rail("rarid/target") }]);
    await waitFor(() => expect(container.querySelectorAll(".pane-rail-list li")).toHaveLength(2));
    const entries = [...container.querySelectorAll(".pane-rail-list li")].map((li) => [
      li.querySelector("button")?.textContent,
      li.querySelector(".pane-rail-context")?.textContent,
    ]);
    expect(entries).toContainEqual(["Trip plans. More words", "See the target and Block one for dates"]);
    expect(entries).toContainEqual(["The target quoted", "The target quoted"]);
    expect(screen.queryByText(/\*\*|\[\[/)).toBeNull();
  });
});
