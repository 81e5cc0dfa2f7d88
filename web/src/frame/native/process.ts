// The process plugin: ending the program and starting it anew.
import { invoke } from "./bridge";

export const exitApp = (code: number) => invoke<null>("plugin:process|exit", { code });
export const restartApp = () => invoke<null>("plugin:process|restart");
