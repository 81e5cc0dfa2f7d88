// The shell's application information.
import { invoke } from "./bridge";

export const appVersion = () => invoke<string>("plugin:app|version");
