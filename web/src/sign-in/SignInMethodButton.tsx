// A round icon with its label under it; busy shows a spinner and disables the button.
import type { ReactNode } from "react";
import { Spinner } from "../kit";

export interface SignInMethodButtonProps {
  icon: ReactNode;
  label: string;
  ariaLabel: string;
  onClick(): void;
  busy?: boolean;
}

export function SignInMethodButton({ icon, label, ariaLabel, onClick, busy = false }: SignInMethodButtonProps) {
  return (
    <button type="button" className="signin-method" aria-label={ariaLabel} disabled={busy} onClick={onClick}>
      <span className="signin-method-icon">{busy ? <Spinner size="sm" /> : icon}</span>
      <span className="signin-method-label">{label}</span>
    </button>
  );
}
