import { connect, pb } from "../deps.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
/** The instance's Apple sign-in client id: set, so that only the platform decides whether Apple is offered. */
const APPLE_CLIENT_ID = "com.quilvane.fixture.signin";

/**
 * @param {{demo: boolean, url: string}} instance
 * @param {import("../store.mjs").Store} [store] the users, for the administrator's setting updates
 */
export function instanceService(instance, store) {
  /** Settings an administrator has written, by key. @type {Map<string, any>} */
  const written = new Map();
  return {
    getInstanceProfile() {
      return { version: "1.7.6", demo: instance.demo, instanceUrl: instance.url, initialized: true, appleSignInClientId: APPLE_CLIENT_ID };
    },
    /** @param {any} req */
    getInstanceSetting(req) {
      const key = req.name.replace(/^instance\/settings\//, "");
      if (written.has(key)) return written.get(key);
      const value = {
        GENERAL: { case: "generalSetting", value: { weekStartDayOffset: 1 } },
        STORAGE: { case: "storageSetting", value: { storageType: pb.InstanceSetting_StorageSetting_StorageType.DATABASE, uploadSizeLimitMb: 32n } },
        MEMO_RELATED: { case: "memoRelatedSetting", value: { contentLengthLimit: 65536, reactions: ["👍", "❤️", "🎉"] } },
      }[key];
      if (!value) throw new ConnectError(`setting not found: ${req.name}`, Code.NotFound);
      return { name: req.name, value };
    },
    /** Administrators only; the stored copy keeps no storage secret. @param {any} req @param {any} ctx */
    updateInstanceSetting(req, ctx) {
      const user = store?.users.get(requireUser(/** @type {any} */ (store), ctx.requestHeader))?.user;
      if (user?.role !== pb.User_Role.ADMIN) throw new ConnectError("permission denied", Code.PermissionDenied);
      const key = (req.setting?.name ?? "").replace(/^instance\/settings\//, "");
      if (!["GENERAL", "STORAGE", "MEMO_RELATED"].includes(key)) throw new ConnectError(`setting not found: ${req.setting?.name}`, Code.NotFound);
      const setting = structuredClone(req.setting);
      if (setting.value?.value?.s3Config) setting.value.value.s3Config.accessKeySecret = "";
      written.set(key, setting);
      return req.setting;
    },
  };
}
