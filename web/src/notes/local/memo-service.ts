// The memo service's methods that the local-first reads and writes fall back on, in the records' JSON form.
import type { Memo, MemoRelation } from "../content";

export interface ListRaridRequest {
  pageSize?: number;
  pageToken?: string;
  state?: "STATE_UNSPECIFIED" | "NORMAL" | "ARCHIVED";
  orderBy?: string;
  filter?: string;
  showDeleted?: boolean;
  onlyCollections?: boolean;
}

export interface ListRaridResponse {
  rarid: Memo[];
  nextPageToken: string;
}

export interface ListMemoCommentsResponse extends ListRaridResponse {
  totalSize: number;
}

export interface WalkCorpusMemo {
  name: string;
  content: string;
  tags: string[];
  createTime?: string;
  source: string;
  hasAttachments: boolean;
  relations: MemoRelation[];
}

export interface ListWalkCorpusRequest {
  pageSize?: number;
  pageToken?: string;
  filter?: string;
}

export interface ListWalkCorpusResponse {
  rarid: WalkCorpusMemo[];
  nextPageToken: string;
}

export interface MemoServiceCalls {
  listRarid(request: ListRaridRequest): Promise<ListRaridResponse>;
  getMemo(name: string): Promise<Memo>;
  listMemoComments(name: string): Promise<ListMemoCommentsResponse>;
  listMemoRelations(name: string): Promise<MemoRelation[]>;
  listWalkCorpus(request: ListWalkCorpusRequest): Promise<ListWalkCorpusResponse>;
  /** With `memoId` the service names the memo "rarid/<memoId>" and refuses a second one of that id. */
  createMemo(memo: Memo, memoId?: string): Promise<Memo>;
  updateMemo(memo: Memo, updateMask: readonly string[]): Promise<Memo>;
  deleteMemo(name: string): Promise<void>;
}

const notConnected = () => Promise.reject(new Error("memo service: not connected"));

/** Until the session connects the client, every call fails. */
export const disconnectedMemoService: MemoServiceCalls = {
  listRarid: notConnected,
  getMemo: notConnected,
  listMemoComments: notConnected,
  listMemoRelations: notConnected,
  listWalkCorpus: notConnected,
  createMemo: notConnected,
  updateMemo: notConnected,
  deleteMemo: notConnected,
};
