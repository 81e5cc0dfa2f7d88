// Failures that tests ask for: the next matching call answers a Connect error with a code, or a
// bare HTTP status without a Connect body.
import { connect } from "./deps.mjs";

const { ConnectError, Code } = connect;

/** @typedef {{path: string, status?: number, code?: string, message: string, times: number}} Fault */

export class Faults {
  /** @type {Fault[]} */
  pending = [];

  /** @param {{path?: string, status?: number, code?: string, message?: string, times?: number}} fault */
  add(fault) {
    if (fault.code !== undefined && !(codeOf(fault.code) in Code)) throw new Error(`fail: unknown code ${fault.code}`);
    if (fault.code === undefined && !Number.isInteger(fault.status)) throw new Error("fail: give a code or a status");
    this.pending.push({ path: fault.path ?? "", status: fault.status, code: fault.code, message: fault.message ?? "injected failure", times: fault.times ?? 1 });
  }

  /**
   * Takes the pending fault for a request path, if there is one of that kind.
   * @param {string} path @param {"status" | "code"} kind
   */
  take(path, kind) {
    const fault = this.pending.find(
      (f) => (f.path === "" || f.path === path) && (kind === "code") === (f.code !== undefined),
    );
    if (!fault) return undefined;
    fault.times -= 1;
    if (fault.times <= 0) this.pending.splice(this.pending.indexOf(fault), 1);
    return fault;
  }

  /** @param {Fault} fault */
  static error(fault) {
    return new ConnectError(fault.message, Code[/** @type {keyof typeof Code} */ (codeOf(fault.code ?? ""))]);
  }
}

/** "failed_precondition" or "FailedPrecondition" -> "FailedPrecondition". @param {string} code */
function codeOf(code) {
  return code.replace(/(^|_)([a-z])/g, (_, __, c) => c.toUpperCase());
}
