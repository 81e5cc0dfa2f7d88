// The local mirror's database handle. Inside the shell every statement goes through the SQL plugin;
// statements are fixed texts with "?" placeholders and every value travels in `values`, never in the text.
import { sqlExecute, sqlLoad, sqlSelect, type SqlRow, type SqlValue } from "../../frame/native/sql";

export const LOCAL_DB_URL = "sqlite:quilvane-local.db";

export type { SqlValue };
export type Row = SqlRow;

export interface ExecuteResult {
  rowsAffected: number;
  lastInsertId: number;
}

/** Where statements run: the shell's SQL plugin, or an in-process SQLite in tests. */
export interface SqlBackend {
  /** Opens the database (applying its migrations); answers the identifier later calls pass as `db`. */
  load(url: string): Promise<string>;
  /** Answers [rows affected, last insert id]. */
  execute(db: string, query: string, values: SqlValue[]): Promise<[number, number]>;
  select(db: string, query: string, values: SqlValue[]): Promise<Row[]>;
}

export const shellSqlBackend: SqlBackend = {
  load: sqlLoad,
  execute: sqlExecute,
  select: sqlSelect,
};

let backend: SqlBackend = shellSqlBackend;
let pending: Promise<string> | undefined;

/** Replaces where statements run (the shell's plugin by default) and forgets the loaded handle. */
export function setSqlBackend(next: SqlBackend): void {
  backend = next;
  pending = undefined;
}

/**
 * The database handle: the first call loads the database, every later caller shares the same pending or
 * settled load. A failed load is forgotten, so the next call loads again; the failure goes to the caller.
 */
export function getLocalDb(): Promise<string> {
  if (!pending) {
    const load = backend.load(LOCAL_DB_URL);
    pending = load;
    load.catch(() => {
      if (pending === load) pending = undefined;
    });
  }
  return pending;
}

export async function dbSelect<T extends Row = Row>(query: string, values: SqlValue[] = []): Promise<T[]> {
  const db = await getLocalDb();
  return (await backend.select(db, query, values)) as T[];
}

export async function dbExecute(query: string, values: SqlValue[] = []): Promise<ExecuteResult> {
  const db = await getLocalDb();
  const [rowsAffected, lastInsertId] = await backend.execute(db, query, values);
  return { rowsAffected, lastInsertId };
}

/** "?, ?, ?": one placeholder per value, for an "IN (…)" list. */
export function placeholders(count: number): string {
  return Array.from({ length: count }, () => "?").join(", ");
}
