// The opener plugin: hands a link to the desktop's default handler.
import { invoke } from "./bridge";

export const openUrl = (url: string) => invoke<null>("plugin:opener|open_url", { url });
