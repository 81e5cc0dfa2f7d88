// @vitest-environment jsdom
import { EditorView } from "@codemirror/view";
import { act, cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { t } from "../../kit";
import { draftStore } from "../editor";
import "../editor/layout-stubs.test-support";
import { USER } from "../local/test-fixtures";
import { updateTemplateSettingsLocal, upsertTemplateLocal } from "../sync";
import { templateId } from "../templates";
import { Home } from "./Home";
import { stubListLayout } from "./list-layout.test-support";
import { mirrorWith, renderAt } from "./screens.test-support";

let restoreLayout: () => void;
beforeAll(() => (restoreLayout = stubListLayout()));
afterAll(() => restoreLayout());
afterEach(() => {
  cleanup();
  localStorage.clear();
});

const DAILY = "## Done\n\n## Next\n";
/** A mirror whose user has the template "Daily note" as the default of new rarid. */
async function withDefaultTemplate() {
  const mirror = await mirrorWith([["a1", { content: "older memo" }]]);
  const daily = await upsertTemplateLocal(USER, { title: "Daily note", content: DAILY });
  await updateTemplateSettingsLocal(USER, [], { scenario: "new", templateId: templateId(daily.name) });
  return mirror;
}
const home = () => renderAt("/", [{ path: "/", element: <Home /> }], undefined, USER);
const composerText = (box: Element | null) => {
  const editor = box?.querySelector<HTMLElement>(".cm-editor");
  return editor ? EditorView.findFromDOM(editor)?.state.doc.toString() : undefined;
};

describe("new rarid start from the default template", () => {
  it("the home composer starts from it, and again after each memo saved", async () => {
    const mirror = await withDefaultTemplate();
    const { container } = home();
    const composer = () => container.querySelector(".memo-home-composer");
    await waitFor(() => expect(composerText(composer())).toBe(DAILY));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: t("composer.save") })));
    await waitFor(() =>
      expect(mirror.db.prepare("SELECT content, payload FROM memo WHERE content = ?").get(DAILY)).toMatchObject({
        payload: expect.stringContaining('"name":"Daily note"'),
      }),
    );
    await waitFor(() => expect(composerText(composer())).toBe(DAILY));
  });

  it("a waiting draft that differs from the template wins", async () => {
    await withDefaultTemplate();
    draftStore.save(draftStore.key(USER, "home-memo-editor", undefined), "my own words");
    const { container } = home();
    await screen.findByText("older memo");
    expect(composerText(container.querySelector(".memo-home-composer"))).toBe("my own words");
  });

  it("the New menu's note and Ctrl+N's event compose in the side pane from it", async () => {
    await withDefaultTemplate();
    const { container } = home();
    await screen.findByText("older memo");
    fireEvent.click(screen.getByRole("button", { name: t("quick-create.new") }));
    fireEvent.click(screen.getByRole("menuitem", { name: t("memo-pane.new-memo") }));
    await waitFor(() => expect(composerText(container.querySelector(".memo-workspace-pane"))).toBe(DAILY));
  });
});
