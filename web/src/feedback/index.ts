// The feedback area: the view of the feedback dialog the app's host opens.
export { FeedbackView, type FeedbackViewProps } from "./FeedbackView";
export { useFeedbackThread } from "./use-feedback-thread";
