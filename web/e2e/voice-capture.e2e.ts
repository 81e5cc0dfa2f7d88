// Voice capture in Chromium with its fake microphone, signed in to a service double of the file's own:
// the quick-create menu and the voice shortcut open the capture pane recording; the stop saves a new
// memo at once, which opens beside the list with the recording the double now holds. A voice memo's
// cached mind map pans and zooms on its page and in the AI actions' view, and Copy puts its picture
// on the clipboard, or downloads it as "mindmap.png" where the web view has no image clipboard.
import { expect, it } from "vitest";
import { signedInSuite } from "./signed-in-app";

const SHOTS = process.env.QUILVANE_SCREENSHOTS;

const suite = signedInSuite(["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"]);

it("records from the quick-create menu and saves a new memo with the recording at the stop", { timeout: 120_000 }, async () => {
  await suite.app.service.reset();
  const page = await suite.app.openAs(suite.browser, "/", { width: 1280, height: 860 });
  await page.context().grantPermissions(["microphone"]);
  await page.getByRole("button", { name: "New" }).click();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-quick-create.png` });
  await page.getByRole("menuitem", { name: "Voice note" }).click();
  const pane = page.getByTestId("voice-capture-pane");
  await pane.locator(".voice-capture-state", { hasText: "Recording" }).waitFor();
  expect(new URL(page.url()).searchParams.get("voice")).toBe("1");
  await expect.poll(() => pane.getByTestId("voice-capture-elapsed").textContent()).not.toBe("00:00.00");
  await page.keyboard.press("m");
  await pane.getByRole("status").waitFor();
  await page.getByTestId("voice-live-card").waitFor();
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-capture-pane.png` });

  // A recording shorter than the least kept audio is dropped by design: stop once there is enough of it.
  await expect
    .poll(async () => (await pane.getByTestId("voice-capture-elapsed").textContent()) ?? "", { timeout: 30_000 })
    .toMatch(/^(00:0[2-9]|00:[1-5]\d|0[1-9]:)/);
  await pane.getByRole("button", { name: "Stop recording" }).click();
  const memoPane = page.locator(".object-pane[data-memo^='rarid/']");
  await memoPane.waitFor({ timeout: 60_000 });
  const firstMemo = await memoPane.getAttribute("data-memo");
  await expect.poll(() => new URL(page.url()).searchParams.get("memo")).toBeTruthy();
  // The recording came back from the double as the memo's audio attachment, with the mark set.
  const player = page.locator(".object-pane .audio-player");
  await player.waitFor();
  expect(await player.getAttribute("data-attachment")).toMatch(/^attachments\//);
  await expect.poll(() => player.locator(".audio-player-mark").count()).toBe(1);
  if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-capture-saved.png` });

  // The shortcut starts the next capture in the same pane; closing asks first, and discarding leaves.
  await page.keyboard.press("Control+Alt+V");
  await pane.locator(".voice-capture-state", { hasText: "Recording" }).waitFor();
  await pane.getByRole("button", { name: "Close" }).click();
  await page.getByRole("button", { name: "Discard" }).click();
  await expect.poll(() => new URL(page.url()).searchParams.get("voice")).toBeNull();

  // The deep link and the tray reach the page as "open-voice-overlay": it starts a capture too, and a
  // second one while recording only shows the pane again.
  await page.evaluate(() => window.dispatchEvent(new Event("open-voice-overlay")));
  await pane.locator(".voice-capture-state", { hasText: "Recording" }).waitFor();
  await page.evaluate(() => window.dispatchEvent(new Event("open-voice-overlay")));
  await expect.poll(() => pane.getByTestId("voice-capture-elapsed").textContent()).not.toBe("00:00.00");
  expect(await pane.locator(".voice-capture-state").textContent()).toContain("Recording");
  await pane.getByRole("button", { name: "Stop recording" }).click();
  await expect.poll(() => memoPane.getAttribute("data-memo").catch(() => null), { timeout: 60_000 }).toMatch(/^rarid\//);
  expect(await memoPane.getAttribute("data-memo")).not.toBe(firstMemo);
  await page.context().close();
});

const mindmapCache = (mindmap: unknown) =>
  `<!--voice-ai-cache:${Buffer.from(JSON.stringify({ summary: null, mindmap })).toString("base64url")}-->`;

it(
  "pans and zooms a cached mind map and copies its picture, or downloads it without an image clipboard",
  { timeout: 120_000 },
  async () => {
    await suite.app.service.reset();
    const mindmap = {
      root: "Trip to the coast",
      branches: [
        { title: "Budget", children: ["Train tickets", "Two nights by the sea", "Meals"] },
        { title: "Dates", children: ["Leave on Friday", "Back on Sunday"] },
        { title: "Packing", children: ["Rain jackets", "Camera"] },
      ],
    };
    await suite.app.service.seed({
      rarid: [
        {
          id: "voice-mindmap",
          creator: "alice",
          content: `We planned the trip to the coast.\n\n${mindmapCache(mindmap)}`,
          visibility: "PRIVATE",
        },
      ],
      attachments: [
        { id: "mindmapaudio1", creator: "alice", filename: "trip.wav", type: "audio/wav", memo: "rarid/voice-mindmap", contentBase64: "" },
      ],
    });
    const page = await suite.app.openAs(suite.browser, "/rarid/voice-mindmap", { width: 1100, height: 860 });
    await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.getByRole("tab", { name: "Mind map" }).click();
    const inline = page.locator(".voice-note-mindmap");
    const budget = inline.locator(".voice-mindmap-branch").first();
    await budget.waitFor();
    // The pages slide into place: the drag below goes by coordinates, so it waits for the slide's end.
    const pager = page.locator(".voice-note-pager");
    await expect.poll(async () => Math.round((await inline.boundingBox())!.x - (await pager.boundingBox())!.x)).toBe(0);
    const canvas = inline.locator(".voice-mindmap-canvas");
    const transform = () => canvas.evaluate((element) => getComputedStyle(element).transform);
    const fitted = await transform();

    // A drag that starts on a branch pans the stage and leaves the branch open; a plain click closes it.
    const box = (await budget.boundingBox())!;
    await page.mouse.move(box.x + 20, box.y + 10);
    await page.mouse.down();
    await page.mouse.move(box.x + 80, box.y + 50, { steps: 5 });
    await page.mouse.up();
    await expect.poll(transform).not.toBe(fitted);
    expect(await budget.getAttribute("data-open")).toBe("true");
    await budget.click();
    await expect.poll(() => budget.getAttribute("data-open")).toBeNull();
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-note-mindmap.png` });

    await inline.getByRole("button", { name: "Copy" }).click();
    await page.locator(".kit-toast", { hasText: "Image copied" }).waitFor();
    expect(await page.evaluate(async () => (await navigator.clipboard.read())[0]?.types)).toContain("image/png");

    // Without image clipboard items the picture is downloaded instead.
    await page.evaluate(() => Reflect.deleteProperty(window, "ClipboardItem"));
    const [download] = await Promise.all([page.waitForEvent("download"), inline.getByRole("button", { name: "Copy" }).click()]);
    expect(download.suggestedFilename()).toBe("mindmap.png");
    await page.locator(".kit-toast", { hasText: "Copy unavailable, downloaded instead" }).waitFor();

    // The side pane's menu opens the same mind map as a panel over the page, fitted, with its zoom.
    await page.goto(`${suite.app.pageUrl}/?memo=voice-mindmap`);
    await page.locator(".object-pane").getByRole("button", { name: "More" }).click();
    await page.getByRole("menuitem", { name: "Mind map" }).click();
    const view = page.getByRole("dialog", { name: "Mind map" });
    const viewCanvas = view.locator(".voice-mindmap-canvas");
    await viewCanvas.waitFor();
    const scale = () => viewCanvas.evaluate((element) => new DOMMatrix(getComputedStyle(element).transform).a);
    const start = await scale();
    await view.getByRole("button", { name: "Zoom out" }).click();
    await expect.poll(scale).toBeCloseTo(Math.max(0.3, start - 0.1));
    await view.getByRole("button", { name: "Fit to screen" }).click();
    await expect.poll(scale).toBeCloseTo(start);
    await view.getByRole("button", { name: "Zoom out" }).click();
    if (SHOTS) await page.screenshot({ path: `${SHOTS}/voice-mindmap-view.png` });
    await page.keyboard.press("Escape");
    await view.waitFor({ state: "detached" });
    await page.context().close();
  },
);
