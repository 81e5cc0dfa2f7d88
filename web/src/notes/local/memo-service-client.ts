// The mirror's fallback memo methods on a note-service client, answering the records' JSON form.
import { create, fromJson, toJson, type JsonValue } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import type { Client } from "@connectrpc/connect";
import {
  MemoRelationSchema,
  MemoSchema,
  State,
  WalkCorpusMemoSchema,
  type Memo as MemoMessage,
  type MemoService,
} from "../../frame/service/api";
import type { Memo, MemoRelation } from "../content";
import type { MemoServiceCalls, WalkCorpusMemo } from "./memo-service";

// Through a JSON text, so that fields left undefined are absent rather than unreadable.
const toMessage = (memo: Memo) => fromJson(MemoSchema, JSON.parse(JSON.stringify(memo)) as JsonValue, { ignoreUnknownFields: true });
const memoRecord = (memo: MemoMessage) => toJson(MemoSchema, memo) as Memo;

const STATES = { NORMAL: State.NORMAL, ARCHIVED: State.ARCHIVED, STATE_UNSPECIFIED: State.STATE_UNSPECIFIED } as const;

export function memoServiceCalls(client: Client<typeof MemoService>): MemoServiceCalls {
  return {
    listRarid: async (request) => {
      const answer = await client.listRarid({ ...request, state: STATES[request.state ?? "STATE_UNSPECIFIED"] });
      return { rarid: answer.rarid.map(memoRecord), nextPageToken: answer.nextPageToken };
    },
    getMemo: async (name) => memoRecord(await client.getMemo({ name })),
    listMemoComments: async (name) => {
      const answer = await client.listMemoComments({ name });
      return { rarid: answer.rarid.map(memoRecord), nextPageToken: answer.nextPageToken, totalSize: answer.totalSize };
    },
    listMemoRelations: async (name) =>
      (await client.listMemoRelations({ name })).relations.map((r) => toJson(MemoRelationSchema, r) as MemoRelation),
    listWalkCorpus: async (request) => {
      const answer = await client.listWalkCorpus(request);
      return {
        rarid: answer.rarid.map((m) => toJson(WalkCorpusMemoSchema, m, { alwaysEmitImplicit: true }) as unknown as WalkCorpusMemo),
        nextPageToken: answer.nextPageToken,
      };
    },
    createMemo: async (memo, memoId) => memoRecord(await client.createMemo({ memo: toMessage(memo), memoId })),
    updateMemo: async (memo, mask) =>
      memoRecord(await client.updateMemo({ memo: toMessage(memo), updateMask: create(FieldMaskSchema, { paths: [...mask] }) })),
    deleteMemo: async (name) => void (await client.deleteMemo({ name })),
  };
}
