import { Code, ConnectError } from "@connectrpc/connect";
import { expect, it } from "vitest";
import { classify } from "./service";

const rpc = (code: Code, retry?: string) =>
  new ConnectError("boom", code, retry === undefined ? undefined : { "retry-after-seconds": retry });

it.each([
  [rpc(Code.NotFound), { kind: "not_found" }],
  [rpc(Code.FailedPrecondition), { kind: "pepper_missing" }],
  [rpc(Code.ResourceExhausted, "12"), { kind: "rate_limited", retryAfterSeconds: 12 }],
  [rpc(Code.ResourceExhausted, "0"), { kind: "rate_limited", retryAfterSeconds: 1 }],
  [rpc(Code.ResourceExhausted, "2.5"), { kind: "rate_limited", retryAfterSeconds: 1 }],
  [rpc(Code.ResourceExhausted), { kind: "rate_limited", retryAfterSeconds: 1 }],
  [rpc(Code.Unavailable), { kind: "network" }],
  [rpc(Code.DeadlineExceeded), { kind: "network" }],
  [rpc(Code.Unknown), { kind: "network" }],
  [rpc(Code.PermissionDenied), { kind: "unknown", message: "boom" }],
  [new TypeError("Load failed"), { kind: "network" }],
])("%s is classified as %j", (error, failure) => {
  expect(classify(error)).toEqual(failure);
});
