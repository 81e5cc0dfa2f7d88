// Builds the calendar cases into one script that defines the global `quilvaneTodoCalendar`:
// `vite build --config e2e/todo-calendar/vite.config.ts --outDir <folder>`.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";

export default defineConfig({
  logLevel: "warn",
  publicDir: false,
  build: {
    target: "safari16",
    emptyOutDir: true,
    minify: false,
    lib: {
      entry: fileURLToPath(new URL("./entry.ts", import.meta.url)),
      formats: ["iife"],
      name: "quilvaneTodoCalendar",
      fileName: () => "todo-calendar.js",
    },
  },
});
