// The layer rules of the web interface; their table is in HACKING.md.
const AREAS = "(notes|settings|sign-in|sidebar|tags|shortcuts|update|attachments|todo|voice|clipping|feedback)";
// The folders whose paths the application's layout fixes; areas use them like a small area.
const FIXED = "(utils|contexts|components)";
// Test support another area's tests may use: fixtures, test-support modules, testing/ folders.
const TEST_FILE = "(\\.test\\.tsx?|\\.test-support\\.tsx?|\\.bench\\.tsx?|/testing/.+|test-fixtures\\.ts)$";

module.exports = {
  forbidden: [
    {
      name: "frame-imports-no-area",
      comment: "frame imports no area and not app: it is the base every area stands on.",
      severity: "error",
      from: { path: "^src/frame/" },
      to: { path: [`^src/${AREAS}/`, "^src/(app|contexts|components)/"] },
    },
    {
      name: "utils-imports-no-area",
      comment: "utils/ (the fixed-path helpers the frame uses too) imports no area, not app and no other fixed folder.",
      severity: "error",
      from: { path: "^src/utils/" },
      to: { path: [`^src/${AREAS}/`, "^src/(app|contexts|components)/"] },
    },
    {
      name: "kit-imports-nothing-above-it",
      comment: "kit imports nothing of ours outside kit: it stands at the bottom.",
      severity: "error",
      from: { path: "^src/kit/" },
      to: { path: "^src/", pathNot: ["^src/kit/", "^src/gen/", "^src/build-settings\\.d\\.ts$"] },
    },
    {
      name: "nothing-imports-app",
      comment: "Nothing imports app but main.tsx: app assembles the areas.",
      severity: "error",
      from: { pathNot: ["^src/app/", "^src/main\\.tsx$"] },
      to: { path: "^src/app/" },
    },
    {
      name: "first-screen-loads-service-clients-on-use",
      comment:
        "The frame, the root and the fixed-path folders come with the first screen: they reach the service clients through loadClients, so the generated services and the Connect runtime load after it.",
      severity: "error",
      from: { path: `^src/(frame|app/boot|app/router|${FIXED.slice(1, -1)})/`, pathNot: TEST_FILE },
      to: { path: "^src/frame/service/session/clients\\.ts$", dependencyTypesNot: ["dynamic-import"] },
    },
    {
      name: "mirror-sql-only-in-notes-local",
      comment: "Only the mirror's database handle in notes/local calls the shell's SQL plugin: everything else asks notes/local by name.",
      severity: "error",
      from: { pathNot: "^src/notes/local/db\\.ts$" },
      to: { path: "^src/frame/native/sql\\.ts$" },
    },
    {
      name: "no-cycles",
      comment: "No module reaches itself again through its imports.",
      severity: "error",
      from: {},
      to: { circular: true },
    },
    {
      name: "areas-import-each-other-through-index",
      comment: "An area imports another area only through that area's index.ts.",
      severity: "error",
      from: { path: `^src/(${AREAS.slice(1, -1)}|${FIXED.slice(1, -1)})/`, pathNot: TEST_FILE },
      to: { path: `^src/${AREAS}/`, pathNot: ["^src/$1/", `^src/${AREAS}/index\\.tsx?$`] },
    },
    {
      name: "area-tests-import-each-other-through-index",
      comment: "An area's tests import another area through its index.ts or its test support.",
      severity: "error",
      from: { path: `^src/(${AREAS.slice(1, -1)}|${FIXED.slice(1, -1)})/.*${TEST_FILE}` },
      to: {
        path: `^src/${AREAS}/`,
        pathNot: ["^src/$1/", `^src/${AREAS}/index\\.tsx?$`, `^src/${AREAS}/.*${TEST_FILE}`, `^src/${AREAS}/testing/`],
      },
    },
  ],
  options: {
    doNotFollow: { path: ["node_modules", "^src/gen/"] },
    exclude: { path: ["^src/gen/"] },
    includeOnly: "^src/",
    tsPreCompilationDeps: true,
    tsConfig: { fileName: "tsconfig.json" },
    enhancedResolveOptions: { exportsFields: ["exports"], conditionNames: ["import", "require", "node", "default", "types"] },
    reporterOptions: {
      archi: { collapsePattern: "^src/(app|frame|kit)/|^src/[^/]+/" },
      text: { highlightFocused: true },
    },
  },
};
