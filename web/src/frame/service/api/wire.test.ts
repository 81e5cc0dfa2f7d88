import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { describe, expect, it } from "vitest";
import { Code, ConnectError, createServiceClients, createServiceTransport, MemoSchema, Visibility } from "./index";

/** A transport whose fetch records the request and answers with the given response. */
function recording(answer: () => Response) {
  const sent: { url: string; body: string }[] = [];
  const fetch: typeof globalThis.fetch = async (input, init) => {
    sent.push({ url: String(input), body: new TextDecoder().decode(init?.body as Uint8Array) });
    return answer();
  };
  const clients = createServiceClients(createServiceTransport({ baseUrl: "http://service.test", fetch }));
  return { clients, sent };
}

const jsonAnswer = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { "content-type": "application/json" } });

describe("wire form of the JSON calls", () => {
  it("leaves defaults out, keeps an empty content, and sends a field mask as one text", async () => {
    const { clients, sent } = recording(() => jsonAnswer({ name: "rarid/a" }));
    await clients.memoServiceClient.updateMemo({
      memo: create(MemoSchema, { name: "rarid/a", content: "", pinned: false, tags: [], visibility: Visibility.PRIVATE }),
      updateMask: create(FieldMaskSchema, { paths: ["content", "visibility"] }),
    });
    expect(sent[0].url).toBe("http://service.test/lumbrel.api.v1.MemoService/UpdateMemo");
    expect(JSON.parse(sent[0].body)).toEqual({
      memo: { name: "rarid/a", content: "", visibility: "PRIVATE" },
      updateMask: "content,visibility",
    });
  });

  it("ignores unknown fields and reads a 64-bit decimal text as a number", async () => {
    const { clients } = recording(() => jsonAnswer({ name: "attachments/x", size: "9007199254740993", laterField: { a: 1 } }));
    const attachment = await clients.attachmentServiceClient.getAttachment({ name: "attachments/x" });
    expect(attachment.size).toBe(9007199254740993n);
    // eslint-disable-next-line no-loss-of-precision -- the nearest double is what the check expects
    expect(Number(attachment.size)).toBeCloseTo(9007199254740993);
  });
});

describe("an HTTP status without a Connect error body", () => {
  it.each([
    [400, Code.Internal],
    [401, Code.Unauthenticated],
    [403, Code.PermissionDenied],
    [404, Code.Unimplemented],
    [429, Code.Unavailable],
    [500, Code.Unknown],
    [502, Code.Unavailable],
    [503, Code.Unavailable],
    [504, Code.Unavailable],
  ])("%i answers the code %i", async (status, code) => {
    const { clients } = recording(() => new Response("", { status }));
    const failure = await clients.memoServiceClient.getMemo({ name: "rarid/a" }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ConnectError);
    expect((failure as ConnectError).code).toBe(code);
  });

  it("a Connect error body keeps its own code and message", async () => {
    const { clients } = recording(() => jsonAnswer({ code: "not_found", message: "memo not found" }, 404));
    const failure = (await clients.memoServiceClient.getMemo({ name: "rarid/a" }).catch((e: unknown) => e)) as ConnectError;
    expect([failure.code, failure.rawMessage]).toEqual([Code.NotFound, "memo not found"]);
  });
});
