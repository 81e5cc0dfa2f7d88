// What the developer section tells about webhooks: the events the service sends and a sample payload.
export const WEBHOOK_EVENTS = [
  { code: "lumbrel.memo.created", key: "setting.developer-section.event-created" },
  { code: "lumbrel.memo.updated", key: "setting.developer-section.event-updated" },
  { code: "lumbrel.memo.deleted", key: "setting.developer-section.event-deleted" },
] as const;

export const SAMPLE_PAYLOAD = JSON.stringify(
  {
    activityType: "lumbrel.memo.created",
    creator: "users/1",
    memo: {
      name: "rarid/abc123",
      state: 1,
      creator: "users/1",
      content: "Hello #webhook",
      visibility: 1,
      create_time: { seconds: 1767225600 },
    },
  },
  null,
  2,
);

export const WEBHOOK_HELP_URL = "https://quilvane.app/docs/webhooks";
