// Tests run the mirror's statements on a real in-process SQLite, migrated with the very .sql files
// the native side embeds, so no statement is checked against a stand-in.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import Database from "better-sqlite3";
import { setSqlBackend, type Row, type SqlBackend, type SqlValue } from "./db";

// A path, not a URL: under a DOM test environment relative URLs resolve against the page, not the file.
const MIGRATIONS = join(dirname(fileURLToPath(import.meta.url)), "../../../../src/lib/migrations");

function migrate(db: Database.Database): void {
  const files = readdirSync(MIGRATIONS)
    .filter((f) => /^\d+_.*\.sql$/.test(f))
    .sort();
  for (const file of files) db.exec(readFileSync(join(MIGRATIONS, file), "utf8"));
}

/** A fresh migrated database in memory, installed as the mirror's backend; answers the database too. */
export function openTestDatabase(): Database.Database {
  const db = new Database(":memory:");
  db.pragma("foreign_keys = ON");
  migrate(db);
  const backend: SqlBackend = {
    load: async (url) => url,
    execute: async (_db, query, values: SqlValue[]) => {
      const r = db.prepare(query).run(...values);
      return [r.changes, Number(r.lastInsertRowid)];
    },
    select: async (_db, query, values: SqlValue[]) => db.prepare(query).all(...values) as Row[],
  };
  setSqlBackend(backend);
  return db;
}
