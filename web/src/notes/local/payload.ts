// The memo row's `payload` column: the record's fields that have no column of their own, as one JSON object.
import type { Article, LinkCard, Memo, MemoProperty, MemoRelation, MemoRelationMemo, ReadingRef, TemplateRef } from "../content";

export interface MemoPayload {
  source: string;
  relations: MemoRelation[];
  property: Required<MemoProperty>;
  collection: boolean;
  template?: TemplateRef;
  reading?: ReadingRef;
  linkCard?: LinkCard;
  article?: Article;
}

type Json = Record<string, unknown>;

const RELATION_MEMO_KEYS = ["name", "snippet", "type", "createdTs", "readingItemType", "source", "tags"];
const READING_KEYS = [
  "itemType",
  "bookId",
  "bookTitle",
  "author",
  "chapterTitle",
  "colorStyle",
  "deepLink",
  "quote",
  "thought",
  "readingSeconds",
  "highlightCount",
  "thoughtCount",
  "rating",
  "edited",
  "coverUrl",
  "progress",
  "lastReadTs",
  "quoteColors",
];
const LINK_CARD_KEYS = [
  "fetchLevel",
  "cardOnly",
  "url",
  "resolvedUrl",
  "title",
  "siteName",
  "sourceChannel",
  "captureKind",
  "author",
  "publisher",
  "summary",
  "publishedAt",
  "media",
];
const ARTICLE_KEYS = ["style"];

function isObject(v: unknown): v is Json {
  return typeof v === "object" && v !== null && !Array.isArray(v);
}

/** The known fields of an object, or undefined when it is not one. */
function pick<T>(v: unknown, keys: readonly string[]): T | undefined {
  if (!isObject(v)) return undefined;
  const out: Json = {};
  for (const k of keys) if (v[k] !== undefined) out[k] = v[k];
  return out as T;
}

function readRelation(v: unknown): MemoRelation | undefined {
  if (!isObject(v)) return undefined;
  const r: MemoRelation = {};
  const memo = pick<MemoRelationMemo>(v.memo, RELATION_MEMO_KEYS);
  const related = pick<MemoRelationMemo>(v.relatedMemo, RELATION_MEMO_KEYS);
  if (memo) r.memo = memo;
  if (related) r.relatedMemo = related;
  if (typeof v.type === "string") r.type = v.type as MemoRelation["type"];
  if (typeof v.targetAnchor === "string") r.targetAnchor = v.targetAnchor;
  if (Array.isArray(v.contexts)) r.contexts = v.contexts.filter((c): c is string => typeof c === "string");
  return r;
}

/** The stored object; an unreadable text counts as an empty object. */
export function parsePayloadObject(text: string | null | undefined): Json {
  try {
    const v: unknown = JSON.parse(text ?? "");
    return isObject(v) ? v : {};
  } catch {
    return {};
  }
}

export function readPayload(text: string | null | undefined): MemoPayload {
  const o = parsePayloadObject(text);
  const prop = isObject(o.property) ? o.property : {};
  const relations = Array.isArray(o.relations) ? o.relations.map(readRelation).filter((r) => r !== undefined) : [];
  const out: MemoPayload = {
    source: typeof o.source === "string" ? o.source : "",
    relations,
    property: {
      hasLink: prop.hasLink === true,
      hasTaskList: prop.hasTaskList === true,
      hasCode: prop.hasCode === true,
      hasIncompleteTasks: prop.hasIncompleteTasks === true,
    },
    collection: o.collection === true,
  };
  if (isObject(o.template) && typeof o.template.name === "string" && o.template.name !== "")
    out.template = { id: typeof o.template.id === "string" ? o.template.id : "", name: o.template.name };
  const reading = pick<ReadingRef>(o.reading, READING_KEYS);
  const linkCard = pick<LinkCard>(o.linkCard, LINK_CARD_KEYS);
  const article = pick<Article>(o.article, ARTICLE_KEYS);
  if (reading) out.reading = reading;
  if (linkCard) out.linkCard = linkCard;
  if (article) out.article = article;
  return out;
}

/** The payload text of a record: its keys in a fixed order, each absent one left out; "{}" when none. */
export function payloadOfMemo(memo: Memo): string {
  const o: Json = {};
  if (memo.source) o.source = memo.source;
  if (memo.relations && memo.relations.length > 0) o.relations = memo.relations;
  if (memo.property)
    o.property = {
      hasLink: memo.property.hasLink === true,
      hasTaskList: memo.property.hasTaskList === true,
      hasCode: memo.property.hasCode === true,
      hasIncompleteTasks: memo.property.hasIncompleteTasks === true,
    };
  if (memo.collection) o.collection = true;
  if (memo.template?.name) o.template = { id: memo.template.id ?? "", name: memo.template.name };
  if (memo.reading) o.reading = memo.reading;
  if (memo.linkCard) o.linkCard = memo.linkCard;
  if (memo.article) o.article = memo.article;
  return JSON.stringify(o);
}

export function isContainerPayload(text: string | null | undefined): boolean {
  const o = parsePayloadObject(text);
  return o.collection === true || isObject(o.article);
}

export function countRelationsInPayload(text: string | null | undefined): number {
  return readPayload(text).relations.length;
}

/** The payload with its relations replaced (the key dropped for an empty list); other keys kept. */
export function payloadWithRelations(text: string | null | undefined, relations: readonly MemoRelation[]): string {
  const o = parsePayloadObject(text);
  if (relations.length > 0) o.relations = relations;
  else delete o.relations;
  return JSON.stringify(o);
}

/** Marks an existing reading as edited; any other payload stays as it is. */
export function payloadWithReadingEdited(text: string): string {
  const o = parsePayloadObject(text);
  if (!isObject(o.reading)) return text;
  o.reading = { ...o.reading, edited: true };
  return JSON.stringify(o);
}

export const RELATION_CARD_SNIPPET_MAX = 120;

/** The short form of a memo that a relation carries. */
export function memoRelationMemoFromProto(memo: Memo): MemoRelationMemo {
  const snippet = (memo.content ?? "").slice(0, RELATION_CARD_SNIPPET_MAX).trim();
  const type = memo.article ? "ARTICLE" : memo.reading ? "READING" : memo.linkCard ? "LINK" : "NOTE";
  const card: MemoRelationMemo = {
    name: memo.name ?? "",
    snippet: snippet === "" ? (memo.snippet ?? "") : snippet,
    type,
    readingItemType: memo.reading?.itemType ?? "",
    source: memo.source ?? "",
    tags: memo.tags ?? [],
  };
  if (memo.createTime) card.createdTs = memo.createTime;
  return card;
}
