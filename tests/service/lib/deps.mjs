// The double runs with plain `node` from outside web/, so bare package names would not resolve
// from here: load web's installed packages and its generated service code by path instead.
import { readFileSync, existsSync } from "node:fs";

const webDir = new URL("../../../web/", import.meta.url);

/** @param {string} pkg @param {string} [subpath] */
export async function webImport(pkg, subpath = ".") {
  const dir = new URL(`node_modules/${pkg}/`, webDir);
  const manifest = JSON.parse(
    readFileSync(new URL("package.json", dir), "utf8"),
  );
  const entry = manifest.exports[subpath];
  return import(
    new URL(typeof entry === "string" ? entry : entry.import, dir).href
  );
}

const genDir = new URL("src/gen/lumbrel/api/v1/", webDir);
if (!existsSync(genDir)) {
  throw new Error(
    "service double: generated code missing: run `npm run gen` in web/ first",
  );
}

/** @param {string} file */
const gen = (file) => import(new URL(`${file}_pb.js`, genDir).href);

export const protobuf = await webImport("@bufbuild/protobuf");
export const wkt = await webImport("@bufbuild/protobuf", "./wkt");
export const connect = await webImport("@connectrpc/connect");
export const connectNode = await webImport("@connectrpc/connect-node");

export const pb = Object.assign(
  {},
  ...(await Promise.all(
    [
      "activity_service",
      "attachment_service",
      "auth_service",
      "board_service",
      "common",
      "feedback_service",
      "identity_provider_service",
      "instance_service",
      "link_clip_service",
      "memo_service",
      "reading_sync_service",
      "shortcut_service",
      "template_service",
      "todo_list_service",
      "todo_service",
      "user_service",
      "wechat_assistant_service",
    ].map(gen),
  )),
);
