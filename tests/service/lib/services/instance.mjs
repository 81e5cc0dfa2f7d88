import { connect, pb } from "../deps.mjs";

const { ConnectError, Code } = connect;

/** @param {{demo: boolean, url: string}} instance */
export function instanceService(instance) {
  return {
    getInstanceProfile() {
      return { version: "1.7.6", demo: instance.demo, instanceUrl: instance.url, initialized: true };
    },
    /** @param {any} req */
    getInstanceSetting(req) {
      const key = req.name.replace(/^instance\/settings\//, "");
      const value = {
        GENERAL: { case: "generalSetting", value: { weekStartDayOffset: 1 } },
        STORAGE: { case: "storageSetting", value: { storageType: pb.InstanceSetting_StorageSetting_StorageType.DATABASE, uploadSizeLimitMb: 32n } },
        MEMO_RELATED: { case: "memoRelatedSetting", value: { contentLengthLimit: 65536, reactions: ["👍", "❤️", "🎉"] } },
      }[key];
      if (!value) throw new ConnectError(`setting not found: ${req.name}`, Code.NotFound);
      return { name: req.name, value };
    },
  };
}
