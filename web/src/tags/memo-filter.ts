// The tag filters among the memo filters of the address (the `filter` query parameter).
import { FILTER_PARAM, parseMemoFilters, withFilters, type MemoFilter } from "../frame/router/memo-filter";

export { withFilters, type MemoFilter };

export const TAG_FACTOR = "tagSearch";

export const readFilters = (search: string | URLSearchParams) => parseMemoFilters(new URLSearchParams(search).get(FILTER_PARAM));
