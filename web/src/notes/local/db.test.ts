import { describe, expect, it } from "vitest";
import { dbExecute, dbSelect, getLocalDb, setSqlBackend, LOCAL_DB_URL, type SqlBackend } from "./db";
import { openTestDatabase } from "./sqlite-test-backend";

describe("database handle", () => {
  it("loads once for concurrent callers and retries after a failed load", async () => {
    let loads = 0;
    let fail = true;
    const backend: SqlBackend = {
      load: async (url) => {
        loads += 1;
        if (fail) throw new Error("load: disk full");
        return url;
      },
      execute: async () => [0, 0],
      select: async () => [],
    };
    setSqlBackend(backend);
    await expect(Promise.all([getLocalDb(), getLocalDb()])).rejects.toThrow("load: disk full");
    expect(loads).toBe(1);
    fail = false;
    await expect(getLocalDb()).resolves.toBe(LOCAL_DB_URL);
    await getLocalDb();
    expect(loads).toBe(2);
  });

  it("runs bound statements on the migrated schema", async () => {
    const db = openTestDatabase();
    const tables = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").pluck().all();
    expect(tables).toEqual(["attachment", "memo", "reading_relation", "sync_state"]);
    const hostile = "x'); DROP TABLE memo; --";
    const r = await dbExecute("INSERT INTO sync_state (key, value) VALUES (?, ?)", ["k", hostile]);
    expect(r.rowsAffected).toBe(1);
    expect(await dbSelect("SELECT value FROM sync_state WHERE key = ?", ["k"])).toEqual([{ value: hostile }]);
  });
});
