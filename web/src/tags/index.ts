// Tags: the tag list of the sidebar and other screens, choosing a tag as the memo filter, and the
// tag operations (rename, merge, pin, delete).
export { TagList, type TagListProps } from "./TagList";
export { useTagActions, type TagActions } from "./useTagActions";
export { renameTag, deleteTag, togglePin, type TagOpsDeps, type TagService } from "./tag-ops";
export { buildTagTree, sortedTags, normalizeTagPath, type TagCounts, type TagNode } from "./tag-tree";
export { useTagPrefs, type TagPrefs } from "./tag-prefs";
