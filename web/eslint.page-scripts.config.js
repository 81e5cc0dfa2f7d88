// ESLint over the page scripts that the native half embeds (src/**/*.js): plain scripts run in a
// browser page, outside this interface (tools/check-page-scripts.sh passes them in).
import js from "@eslint/js";
import globals from "globals";

export default [js.configs.recommended, { files: ["**/*.js"], languageOptions: { sourceType: "script", globals: globals.browser } }];
