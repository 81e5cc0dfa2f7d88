// A search of the memo list over 10,000 rarid in the mirror (target inside the shell: under 50 ms),
// as the home list asks for it: the words as content clauses beside the default filter, pinned first,
// first page of 50. The reference is the same question put to SQLite directly.
import { bench, describe } from "vitest";
import { listRaridLocally, withDefaultFilter } from "./memo-list";
import { freshMirror, USER } from "./test-fixtures";

const ROWS = 10_000;
const { db } = freshMirror();
const insert = db.prepare(
  "INSERT INTO memo (name, creator, create_time, update_time, display_time, content, tags, payload, pinned) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
);
db.transaction(() => {
  for (let n = 0; n < ROWS; n += 1) {
    const word = n % 100 === 0 ? "quarterly review" : "weekly notes";
    const content = `# Note ${n}\n\n${word} about the garden, 周${n % 7}会议纪要 and more text of the note #misc\n- [x] task ${n}`;
    insert.run(
      `rarid/m${n}`,
      USER,
      1_700_000_000 + n,
      1_700_000_000 + n,
      1_700_000_000 + n,
      content,
      '["misc"]',
      "{}",
      n % 500 === 0 ? 1 : 0,
    );
  }
})();

const search = (words: string[]) =>
  withDefaultFilter({
    pageSize: 50,
    orderBy: "pinned desc, display_time desc",
    filter: words.map((w) => `content.contains(${JSON.stringify(w)})`).join(" && "),
  });
const bare = db.prepare(
  "SELECT * FROM memo WHERE creator = ? AND sync_status != 'deleted' AND state = 'NORMAL' AND instr(content, ?) > 0 ORDER BY pinned DESC, display_time DESC, name DESC LIMIT 51",
);

describe(`search over ${ROWS} rarid`, () => {
  bench("search: one word in 1% of the rarid", async () => void (await listRaridLocally(search(["quarterly"]))), { time: 2000 });
  bench("search: two words, Chinese, in every seventh", async () => void (await listRaridLocally(search(["周3", "会议"]))), { time: 2000 });
  bench("search: a word no memo holds", async () => void (await listRaridLocally(search(["zebra"]))), { time: 2000 });
  bench("reference: the bare SQLite query for a word no memo holds", () => void bare.all(USER, "zebra"), { time: 2000 });
});
