// The page's print preview host takes the content an editor asks to print.
type Printer = (content: string) => void;

let printer: Printer | undefined;

/** The host's printer, until the returned release. */
export function registerMemoPrinter(next: Printer): () => void {
  printer = next;
  return () => {
    if (printer === next) printer = undefined;
  };
}

/** Opens the print preview of `content`; nothing while no host is mounted. */
export const printMemoContent = (content: string): void => printer?.(content);
