// The memo record as the note service sends it in JSON (field names in camel case, enumerations by name,
// times as RFC 3339 texts, 64-bit numbers as decimal texts). Fields at their default value may be absent.

export type MemoState = "STATE_UNSPECIFIED" | "NORMAL" | "ARCHIVED";
export type Visibility = "VISIBILITY_UNSPECIFIED" | "PRIVATE" | "PROTECTED" | "PUBLIC";
export type MemoRelationType = "TYPE_UNSPECIFIED" | "REFERENCE" | "COMMENT";
export type MemoRelationMemoType = "MEMO_TYPE_UNSPECIFIED" | "NOTE" | "READING" | "LINK" | "ARTICLE";

/** A time as JSON text ("2024-05-01T08:00:00Z"). */
export type TimeText = string;

export interface VoiceCommandSuggestion {
  opJson?: string;
  summary?: string;
  createdTs?: string;
}

export interface Attachment {
  name?: string;
  createTime?: TimeText;
  filename?: string;
  content?: string;
  externalLink?: string;
  type?: string;
  size?: string;
  memo?: string;
  voiceTranscript?: string;
  voiceTranscriptPending?: boolean;
  voiceCommandSuggestion?: VoiceCommandSuggestion;
  voiceTranscriptFailed?: boolean;
  voiceMarks?: number[];
  voiceTimeline?: string;
  voiceDurationSeconds?: number;
}

export interface MemoRelationMemo {
  name?: string;
  snippet?: string;
  type?: MemoRelationMemoType;
  createdTs?: TimeText;
  readingItemType?: string;
  source?: string;
  tags?: string[];
}

export interface MemoRelation {
  memo?: MemoRelationMemo;
  relatedMemo?: MemoRelationMemo;
  type?: MemoRelationType;
  targetAnchor?: string;
  contexts?: string[];
}

export interface Reaction {
  name?: string;
  creator?: string;
  contentId?: string;
  reactionType?: string;
  createTime?: TimeText;
}

export interface MemoProperty {
  hasLink?: boolean;
  hasTaskList?: boolean;
  hasCode?: boolean;
  hasIncompleteTasks?: boolean;
}

export interface Location {
  placeholder?: string;
  latitude?: number;
  longitude?: number;
}

export interface ClipMedia {
  originalUrl?: string;
  attachmentUid?: string;
  status?: string;
  errorCode?: string;
  kind?: string;
}

export interface LinkCard {
  fetchLevel?: string;
  cardOnly?: boolean;
  url?: string;
  resolvedUrl?: string;
  title?: string;
  siteName?: string;
  sourceChannel?: string;
  captureKind?: string;
  author?: string;
  publisher?: string;
  summary?: string;
  publishedAt?: string;
  media?: ClipMedia[];
}

export interface ReadingRef {
  itemType?: string;
  bookId?: string;
  bookTitle?: string;
  author?: string;
  chapterTitle?: string;
  colorStyle?: number;
  deepLink?: string;
  quote?: string;
  thought?: string;
  readingSeconds?: string;
  highlightCount?: number;
  thoughtCount?: number;
  rating?: number;
  edited?: boolean;
  coverUrl?: string;
  progress?: number;
  lastReadTs?: string;
  quoteColors?: number[];
}

export interface Article {
  style?: string;
}

export interface TemplateRef {
  id?: string;
  name?: string;
}

/** One note: `name` is "rarid/" followed by the memo's uid; `content` is in the memo content format. */
export interface Memo {
  name?: string;
  state?: MemoState;
  creator?: string;
  createTime?: TimeText;
  updateTime?: TimeText;
  displayTime?: TimeText;
  content?: string;
  visibility?: Visibility;
  tags?: string[];
  pinned?: boolean;
  attachments?: Attachment[];
  relations?: MemoRelation[];
  reactions?: Reaction[];
  property?: MemoProperty;
  parent?: string;
  snippet?: string;
  location?: Location;
  source?: string;
  linkCard?: LinkCard;
  reading?: ReadingRef;
  article?: Article;
  collection?: boolean;
  template?: TemplateRef;
}
