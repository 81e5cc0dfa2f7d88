// The SQL plugin: statements are fixed texts with "?" placeholders; every value travels in `values`.
import { invoke } from "./bridge";

export type SqlValue = string | number | null;
export type SqlRow = Record<string, SqlValue>;

/** Opens the database (applying its migrations); answers the identifier later calls pass as `db`. */
export const sqlLoad = (url: string) => invoke<string>("plugin:sql|load", { db: url });
/** Answers [rows affected, last insert id]. */
export const sqlExecute = (db: string, query: string, values: SqlValue[]) =>
  invoke<[number, number]>("plugin:sql|execute", { db, query, values });
export const sqlSelect = (db: string, query: string, values: SqlValue[]) => invoke<SqlRow[]>("plugin:sql|select", { db, query, values });
