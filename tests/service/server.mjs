#!/usr/bin/env node
// The note-service test double. See README.md in this folder for the modes and the control API.
import { randomBytes } from "node:crypto";
import { readFileSync } from "node:fs";
import { parseArgs } from "node:util";
import { createApp } from "./lib/app.mjs";
import { demoData } from "./lib/demo.mjs";

const settings = JSON.parse(readFileSync(new URL("../../config/build-settings.json", import.meta.url), "utf8"));

const { values } = parseArgs({
  options: {
    demo: { type: "boolean", default: false },
    host: { type: "string", default: "127.0.0.1" },
    port: { type: "string", default: String(settings.servicePort) },
    "update-port": { type: "string", default: String(settings.updatePort) },
    "control-token": { type: "string" },
    "demo-password": { type: "string" },
    "update-key": { type: "string" },
  },
});

const token = values.demo ? undefined : values["control-token"] ?? process.env.QUILVANE_SERVICE_CONTROL_TOKEN ?? randomBytes(16).toString("hex");
const demo = values.demo ? demoData(300, values["demo-password"] ?? process.env.QUILVANE_DEMO_PASSWORD) : undefined;
const app = createApp({ demo: demo?.data, controlToken: token, updateKey: values["update-key"] ?? process.env.QUILVANE_UPDATE_KEY });

/** @param {import("node:http").Server} server @param {string} port @returns {Promise<string>} */
function listen(server, port) {
  return new Promise((resolve, reject) => {
    server.once("error", (error) => {
      const code = /** @type {NodeJS.ErrnoException} */ (error).code;
      reject(new Error(code === "EADDRINUSE" ? `service double: port ${port} is already in use` : `service double: ${error.message}`));
    });
    server.listen(Number(port), values.host, () => {
      const address = /** @type {import("node:net").AddressInfo} */ (server.address());
      resolve(`http://${values.host}:${address.port}`);
    });
  });
}

try {
  const serviceUrl = await listen(app.service, values.port);
  const updateUrl = await listen(app.update, values["update-port"]);
  app.setInstanceUrl(serviceUrl);
  app.setUpdateUrl(updateUrl);
  // The first line of output is for the runner that started the double.
  console.log(JSON.stringify({ serviceUrl, updateUrl, controlToken: token ?? null }));
  if (demo) {
    console.log(`Demo account ready at ${serviceUrl}`);
    console.log(`  user name: ${demo.account.username}`);
    console.log(`  password:  ${demo.account.password}`);
  }
} catch (error) {
  console.error(error instanceof Error ? error.message : String(error));
  app.close();
  process.exit(1);
}

for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => (app.close(), process.exit(0)));
