// The memo methods the sync engine calls, in the records' JSON form that the mirror stores.
import { create, fromJson, toJson, type JsonValue } from "@bufbuild/protobuf";
import { FieldMaskSchema, timestampFromMs } from "@bufbuild/protobuf/wkt";
import type { Client } from "@connectrpc/connect";
import { ConnectError, MemoSchema, State, type Memo as MemoMessage, type MemoService } from "../../frame/service/api";
import type { Memo } from "../content";

export interface MemoPage {
  rarid: Memo[];
  nextPageToken: string;
}

export interface SyncPage {
  rarid: Memo[];
  tombstones: { name: string }[];
  nextCursor: string;
}

export interface ListRequest {
  pageSize: number;
  pageToken?: string;
  orderBy: string;
  filter?: string;
  state?: "NORMAL" | "ARCHIVED";
  onlyCollections?: boolean;
}

export interface SyncService {
  createMemo(memo: Memo, memoId: string): Promise<Memo>;
  /** `expectedUpdateSecs` above 0 makes the service refuse with FailedPrecondition when its copy moved on. */
  updateMemo(memo: Memo, mask: readonly string[], expectedUpdateSecs: number): Promise<Memo>;
  deleteMemo(name: string): Promise<void>;
  getMemo(name: string): Promise<Memo>;
  listRarid(request: ListRequest): Promise<MemoPage>;
  listMemoComments(name: string, pageSize: number, pageToken: string): Promise<MemoPage>;
  syncRarid(cursor: string, pageSize: number): Promise<SyncPage>;
}

const toRecord = (m: MemoMessage) => toJson(MemoSchema, m) as Memo;
// Through a JSON text, so that fields left undefined are absent rather than unreadable.
const toMessage = (m: Memo) => fromJson(MemoSchema, JSON.parse(JSON.stringify(m)) as JsonValue, { ignoreUnknownFields: true });

/**
 * Runs one call; its failure keeps its code and names the method ("SyncRarid: cause"). An answer
 * that is not the service's JSON (a proxy's HTML page, even with status 200) says so.
 */
async function named<T>(method: string, call: () => Promise<T>): Promise<T> {
  try {
    return await call();
  } catch (error) {
    const failure = ConnectError.from(error);
    const cause =
      failure.cause instanceof SyntaxError ? `the answer is not the service's JSON (${failure.rawMessage})` : failure.rawMessage;
    const renamed = new ConnectError(`${method}: ${cause}`, failure.code, failure.metadata, undefined, error);
    renamed.details = failure.details;
    throw renamed;
  }
}

export function createSyncService(client: Client<typeof MemoService>): SyncService {
  return {
    createMemo: (memo, memoId) => named("CreateMemo", async () => toRecord(await client.createMemo({ memo: toMessage(memo), memoId }))),
    updateMemo: (memo, mask, expectedUpdateSecs) =>
      named("UpdateMemo", async () =>
        toRecord(
          await client.updateMemo({
            memo: toMessage(memo),
            updateMask: create(FieldMaskSchema, { paths: [...mask] }),
            expectedUpdateTime: expectedUpdateSecs > 0 ? timestampFromMs(expectedUpdateSecs * 1000) : undefined,
          }),
        ),
      ),
    deleteMemo: (name) => named("DeleteMemo", async () => void (await client.deleteMemo({ name }))),
    getMemo: (name) => named("GetMemo", async () => toRecord(await client.getMemo({ name }))),
    listRarid: (r) =>
      named("ListRarid", async () => {
        const answer = await client.listRarid({
          pageSize: r.pageSize,
          pageToken: r.pageToken ?? "",
          orderBy: r.orderBy,
          filter: r.filter ?? "",
          state: r.state === "ARCHIVED" ? State.ARCHIVED : r.state === "NORMAL" ? State.NORMAL : State.STATE_UNSPECIFIED,
          onlyCollections: r.onlyCollections ?? false,
        });
        return { rarid: answer.rarid.map(toRecord), nextPageToken: answer.nextPageToken };
      }),
    listMemoComments: (name, pageSize, pageToken) =>
      named("ListMemoComments", async () => {
        const answer = await client.listMemoComments({ name, pageSize, pageToken });
        return { rarid: answer.rarid.map(toRecord), nextPageToken: answer.nextPageToken };
      }),
    syncRarid: (cursor, pageSize) =>
      named("SyncRarid", async () => {
        const answer = await client.syncRarid({ cursor, pageSize });
        return {
          rarid: answer.rarid.map(toRecord),
          tombstones: answer.tombstones.map((t) => ({ name: t.name })),
          nextCursor: answer.nextCursor,
        };
      }),
  };
}

const PLAIN_TOKEN = /^[A-Za-z0-9_-]+$/;

/** The filter "creator_id == " and the user's id; refused when the id is not a plain token. */
export function creatorFilter(user: string): string {
  const id = user.startsWith("users/") ? user.slice("users/".length) : "";
  if (!PLAIN_TOKEN.test(id)) throw new Error(`sync: not a user id: ${user}`);
  return `creator_id == ${id}`;
}
