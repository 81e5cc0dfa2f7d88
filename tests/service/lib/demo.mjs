// The demo account: a few hundred sample rarid with tags, links, to-dos and pictures, spread
// over the last months.
import { randomBytes } from "node:crypto";
import { solidPng } from "./png.mjs";
import { randomId } from "./store.mjs";

const TOPICS = [
  "work",
  "reading",
  "ideas",
  "travel",
  "cooking",
  "health",
  "garden",
  "music",
  "work/meetings",
  "reading/novels",
];
const OPENERS = [
  "Thought about",
  "Notes on",
  "A few lines about",
  "Reminder on",
  "Question about",
  "Summary of",
  "Sketch for",
];
const SUBJECTS = [
  "the quarterly plan",
  "a slow morning",
  "the new recipe",
  "the trip to the coast",
  "the reading list",
  "the vegetable beds",
  "a song I keep humming",
  "the team retrospective",
  "sleep and focus",
  "a short story",
];
const LINKS = [
  "https://example.org/notes",
  "https://example.com/article/42",
  "https://example.net/guide",
];
const COLOURS = /** @type {[number, number, number][]} */ ([
  [220, 90, 70],
  [70, 140, 220],
  [90, 180, 110],
  [230, 190, 60],
]);

/** @param {number} count */
export function demoData(
  count = 300,
  password = randomBytes(9).toString("base64url"),
) {
  const rarid = [];
  const attachments = [];
  const day = 86_400_000;
  const start = Date.now() - count * day * 0.4;
  for (let i = 0; i < count; i += 1) {
    const id = `demo${String(i).padStart(4, "0")}`;
    const tag = TOPICS[i % TOPICS.length];
    const lines = [
      `${OPENERS[i % OPENERS.length]} ${SUBJECTS[(i * 7) % SUBJECTS.length]} #${tag}`,
    ];
    if (i % 5 === 0) lines.push("", `See ${LINKS[i % LINKS.length]}`);
    if (i % 4 === 1)
      lines.push(
        "",
        "- [ ] follow up",
        `- [${i % 8 === 1 ? "x" : " "}] write it down`,
      );
    if (i % 9 === 2 && i > 2)
      lines.push("", `Related: [[memo:demo${String(i - 2).padStart(4, "0")}]]`);
    if (i % 12 === 3) {
      const name = randomId();
      attachments.push({
        id: name,
        creator: "demo",
        filename: `picture-${i}.png`,
        type: "image/png",
        memo: `rarid/${id}`,
        contentBase64: solidPng(64, 48, COLOURS[i % COLOURS.length]).toString(
          "base64",
        ),
      });
      lines.push("", `<!--img:attachments/${name}-->`);
    }
    const time = new Date(start + i * day * 0.4).toISOString();
    rarid.push({
      id,
      creator: "demo",
      content: lines.join("\n"),
      visibility: "PRIVATE",
      pinned: i % 50 === 0,
      createTime: time,
      displayTime: time,
      updateTime: time,
    });
  }
  return {
    account: { username: "demo", password },
    data: {
      users: [{ username: "demo", password, displayName: "Demo" }],
      rarid,
      attachments,
    },
  };
}
