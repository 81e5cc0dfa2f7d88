// The calendar cases as one classic script, for the real program's web view to run.
export { calendarCaseCount, calendarMismatches, CASE_TIME_ZONE } from "../../src/todo/calendar-cases.test-support";
