// The print preview of whatever the active editor asks to print (the menu's print, Ctrl+P).
import { useEffect, useState } from "react";
import { registerMemoPrinter } from "../../frame/menu";
import { MemoPrintPreview } from "./MemoPrintPreview";

export function MemoPrintHost() {
  const [content, setContent] = useState<string>();
  useEffect(() => registerMemoPrinter(setContent), []);
  return content === undefined ? null : <MemoPrintPreview content={content} onClose={() => setContent(undefined)} />;
}
