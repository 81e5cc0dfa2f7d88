// The loading indicator of pages and panels.
export function Spinner({ size = "md" }: { size?: "sm" | "md" | "lg" }) {
  return <span className="kit-spinner" data-size={size} role="status" aria-busy="true" />;
}
