// Every test file: waits for what the page shows allow for a machine busy with the whole suite
// (the settings and sign-in tests wait on real loopback requests).
import { configure } from "@testing-library/dom";

configure({ asyncUtilTimeout: 5000 });
