// Failures that tests ask for: the next matching call answers a Connect error with a code, or an
// HTTP status without a Connect body (bare, or with a body of its own, such as the HTML page of a
// proxy in front of the service), or is answered normally only after a delay.
import { connect } from "./deps.mjs";

const { ConnectError, Code } = connect;

/** @typedef {{path: string, status?: number, body?: string, type?: string, code?: string, delayMs?: number, message: string, times: number}} Fault */
/** @typedef {"status" | "code" | "delay"} FaultKind */

/** @param {{status?: number, code?: string, delayMs?: number}} fault @returns {FaultKind} */
const kindOf = (fault) =>
  fault.delayMs !== undefined
    ? "delay"
    : fault.code !== undefined
      ? "code"
      : "status";

export class Faults {
  /** @type {Fault[]} */
  pending = [];
  /** Requests that wait out a delay right now. */
  held = 0;

  /**
   * Adds a pending fault; `times: 0` instead withdraws the pending faults of `path` (of every path when left out).
   * @param {{path?: string, status?: number, body?: string, type?: string, code?: string, delayMs?: number, message?: string, times?: number}} fault
   */
  add(fault) {
    if (fault.times === 0) {
      this.pending = this.pending.filter((f) => fault.path !== undefined && f.path !== fault.path);
      return;
    }
    const kind = kindOf(fault);
    if (
      kind === "delay" &&
      !(
        Number.isInteger(fault.delayMs) &&
        /** @type {number} */ (fault.delayMs) >= 0
      )
    )
      throw new Error("fail: delayMs must be a whole number of milliseconds");
    if (
      kind === "code" &&
      !(codeOf(/** @type {string} */ (fault.code)) in Code)
    )
      throw new Error(`fail: unknown code ${fault.code}`);
    if (kind === "status" && !Number.isInteger(fault.status))
      throw new Error("fail: give a code, a status or a delayMs");
    this.pending.push({
      path: fault.path ?? "",
      status: fault.status,
      body: fault.body,
      type: fault.type,
      code: fault.code,
      delayMs: fault.delayMs,
      message: fault.message ?? "injected failure",
      times: fault.times ?? 1,
    });
  }

  /** Waits out the pending delay for a request path, if there is one. @param {string} path */
  async delay(path) {
    const fault = this.take(path, "delay");
    if (!fault) return;
    this.held += 1;
    try {
      await new Promise((resolve) => setTimeout(resolve, fault.delayMs));
    } finally {
      this.held -= 1;
    }
  }

  /**
   * Takes the pending fault for a request path, if there is one of that kind.
   * @param {string} path @param {FaultKind} kind
   */
  take(path, kind) {
    const fault = this.pending.find(
      (f) => (f.path === "" || f.path === path) && kindOf(f) === kind,
    );
    if (!fault) return undefined;
    fault.times -= 1;
    if (fault.times <= 0) this.pending.splice(this.pending.indexOf(fault), 1);
    return fault;
  }

  /** @param {Fault} fault */
  static error(fault) {
    return new ConnectError(
      fault.message,
      Code[/** @type {keyof typeof Code} */ (codeOf(fault.code ?? ""))],
    );
  }
}

/** "failed_precondition" or "FailedPrecondition" -> "FailedPrecondition". @param {string} code */
function codeOf(code) {
  return code.replace(/(^|_)([a-z])/g, (_, __, c) => c.toUpperCase());
}
