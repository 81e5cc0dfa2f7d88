// A sign-in form's field: its label, the control (an input, or an input with its buttons) and, where
// the form checks it, the message line under it.
import type { ReactNode } from "react";

export interface LabelledFieldProps {
  /** The control's id, which the label points at. */
  id: string;
  label: ReactNode;
  /** The check's message; left out, the field has no message line. */
  message?: ReactNode;
  children: ReactNode;
}

export function LabelledField({ id, label, message, children }: LabelledFieldProps) {
  return (
    <>
      <label className="signin-label" htmlFor={id}>
        {label}
      </label>
      {children}
      {message !== undefined && (
        <p className="signin-message" role="alert">
          {message}
        </p>
      )}
    </>
  );
}
