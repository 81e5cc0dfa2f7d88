// The mirror with 100,000 memo rows: the first page of a list filtered by a tag and open tasks, the
// to-do collection's pages of open tasks, and a local edit written to its row (targets inside the shell: 20 ms and 5 ms). A tag no row holds makes
// the list walk every row: the worst first page.
import { bench, describe } from "vitest";
import { editMemoLocally } from "./local-writes";
import { listRaridLocally, withDefaultFilter } from "./memo-list";
import { freshMirror, USER } from "./test-fixtures";

const ROWS = 100_000;
const { db } = freshMirror();
const insert = db.prepare(
  "INSERT INTO memo (name, creator, create_time, update_time, display_time, content, tags, payload) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
);
db.transaction(() => {
  for (let n = 0; n < ROWS; n += 1) {
    const open = n % 7 === 0;
    const content = `memo ${n} #${n % 10 === 0 ? "work/2024" : "misc"}\n- [${open ? " " : "x"}] task ${n}\nmore text of the note`;
    const tags = JSON.stringify([n % 10 === 0 ? "work/2024" : "misc"]);
    const payload = JSON.stringify({ property: { hasTaskList: true, hasIncompleteTasks: open } });
    insert.run(`rarid/m${n}`, USER, 1_700_000_000 + n, 1_700_000_000 + n, 1_700_000_000 + n, content, tags, payload);
  }
})();

const request = withDefaultFilter({ filter: "tag in [work] && has_incomplete_tasks", pageSize: 50 });
const rare = withDefaultFilter({ filter: "tag in [rare] && has_incomplete_tasks", pageSize: 50 });
let edit = 0;

// The to-do collection's open tasks, its first 2,000 rows: ten pages of 200 read one after another.
// The filter is tested in memory, so each page reads the rows before it again (several times the
// rows of the list in all); beside it, one page of all 2,000. Every visit of the to-do page reads so.
const TODO_ROWS = 2_000;
const todoPage = (pageToken: string, pageSize = 200) => withDefaultFilter({ filter: "has_incomplete_tasks == true", pageSize, pageToken });
async function everyTodoPage(): Promise<void> {
  let token = "";
  do token = (await listRaridLocally(todoPage(token))).nextPageToken;
  while (token !== "" && Number(token) < TODO_ROWS);
}

describe(`mirror of ${ROWS} rarid`, () => {
  bench("first page: tag in [work] && has_incomplete_tasks", async () => void (await listRaridLocally(request)), { time: 2000 });
  bench("first page: tag in [rare] (no row holds it)", async () => void (await listRaridLocally(rare)), { time: 2000 });
  bench("first page: no filter", async () => void (await listRaridLocally(withDefaultFilter({ pageSize: 50 }))), { time: 1000 });
  bench(`to-do open tasks: pages of 200 up to ${TODO_ROWS} rows, one after another`, everyTodoPage, { time: 2000 });
  bench(`to-do open tasks: one page of ${TODO_ROWS} rows`, async () => void (await listRaridLocally(todoPage("", TODO_ROWS))), {
    time: 2000,
  });
  bench("local edit of one row", async () => void (await editMemoLocally(`rarid/m${edit++ % ROWS}`, { content: `edited ${edit}` })), {
    time: 1000,
  });
});
