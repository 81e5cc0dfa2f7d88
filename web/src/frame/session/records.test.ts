import { create } from "@bufbuild/protobuf";
import { expect, it } from "vitest";
import { InstanceProfileSchema, InstanceSettingSchema } from "../service/api";
import { instanceToCache } from "./records";

it("the start-up cache of the instance never holds the storage setting and its secret keys", () => {
  const storage = create(InstanceSettingSchema, {
    name: "instance/settings/STORAGE",
    value: { case: "storageSetting", value: { s3Config: { accessKeyId: "id", accessKeySecret: "secret-value" } } },
  });
  const memo = create(InstanceSettingSchema, { name: "instance/settings/MEMO_RELATED", value: { case: "memoRelatedSetting", value: {} } });
  const cached = instanceToCache({ profile: create(InstanceProfileSchema, { version: "1" }), settings: [memo, storage] });
  expect(JSON.stringify(cached)).not.toContain("secret-value");
  expect(cached.settings.map((s) => s.name)).toEqual(["instance/settings/MEMO_RELATED"]);
});
