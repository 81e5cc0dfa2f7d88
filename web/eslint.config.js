// ESLint: the recommended JavaScript and TypeScript rules and the rules of hooks, over the interface,
// its page tests and the build configuration.
import js from "@eslint/js";
import reactHooks from "eslint-plugin-react-hooks";
import globals from "globals";
import tseslint from "typescript-eslint";

export default tseslint.config(
  { ignores: ["dist/", "src/gen/", "node_modules/", "public/", ".dependency-cruiser.cjs"] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ["**/*.{ts,tsx}"],
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    plugins: { "react-hooks": reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      "@typescript-eslint/no-unused-vars": ["error", { argsIgnorePattern: "^_", varsIgnorePattern: "^_", caughtErrorsIgnorePattern: "^_" }],
    },
  },
  {
    // Only frame/native touches the shell's global objects (tests and their fake shell install them).
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/frame/native/**", "src/frame/testing/**", "**/*.test.{ts,tsx}", "**/*.test-support.{ts,tsx}"],
    rules: {
      "no-restricted-properties": [
        "error",
        ...["window", "globalThis"].flatMap((object) =>
          ["shellBridge", "shellApi"].map((property) => ({
            object,
            property,
            message: "Only frame/native touches the shell's global objects.",
          })),
        ),
      ],
    },
  },
  {
    // Only notes/local speaks SQL to the mirror: everything else asks it by name (the shell's SQL
    // plugin itself is kept by the layer rules).
    files: ["src/**/*.{ts,tsx}"],
    ignores: ["src/notes/local/**"],
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            {
              regex: "(^|/)local(/db)?$",
              importNames: ["dbSelect", "dbExecute", "placeholders"],
              message: "Only notes/local speaks SQL to the mirror: add a named function there and call it.",
            },
          ],
        },
      ],
    },
  },
);
