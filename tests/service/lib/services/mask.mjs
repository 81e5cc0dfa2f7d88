// Field masks: paths in snake_case name the message fields in lowerCamelCase.
import { connect } from "../deps.mjs";

const { ConnectError, Code } = connect;

/** @param {string} path */
export const fieldKey = (path) => path.replace(/_([a-z])/g, (_, c) => c.toUpperCase());

/**
 * The mask's paths, refused with InvalidArgument when empty or naming a field not in `allowed`.
 * @param {any} mask @param {string[]} allowed @returns {string[]}
 */
export function maskPaths(mask, allowed) {
  const paths = mask?.paths ?? [];
  const unknown = paths.filter((/** @type {string} */ p) => !allowed.includes(p));
  if (paths.length === 0) throw new ConnectError("update mask is empty", Code.InvalidArgument);
  if (unknown.length > 0) throw new ConnectError(`cannot update: ${unknown.join(",")}`, Code.InvalidArgument);
  return paths;
}
