// Page tokens of the list methods: the offset of the next page, as text.
import { connect } from "../deps.mjs";

const { ConnectError, Code } = connect;

/**
 * @template T
 * @param {T[]} items @param {number} pageSize @param {string} pageToken
 * @returns {{page: T[], nextPageToken: string}}
 */
export function paginate(items, pageSize, pageToken) {
  const start = pageToken === "" ? 0 : Number(pageToken);
  if (!Number.isInteger(start) || start < 0) throw new ConnectError("invalid page token", Code.InvalidArgument);
  const size = pageSize > 0 ? Math.min(pageSize, 1000) : 50;
  const page = items.slice(start, start + size);
  const next = start + size < items.length ? String(start + size) : "";
  return { page, nextPageToken: next };
}
