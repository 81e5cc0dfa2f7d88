// The agreement every sign-in method passes: ticked on the page, or confirmed in a dialog that
// then runs the method that was asked for. The tick lives only in the page's state.
import { useCallback, useRef, useState } from "react";

export type AgreementIntent = "generic" | "sms";

export interface AgreementGateValue {
  agreed: boolean;
  setAgreed(agreed: boolean): void;
  showConfirmDialog: boolean;
  setShowConfirmDialog(open: boolean): void;
  pendingIntent: AgreementIntent;
  requireAgreement(action: () => void, intent?: AgreementIntent): void;
  confirmAgree(): void;
}

export function useAgreementGate(): AgreementGateValue {
  const [agreed, setAgreed] = useState(false);
  const [showConfirmDialog, setShowConfirmDialog] = useState(false);
  const [pendingIntent, setPendingIntent] = useState<AgreementIntent>("generic");
  const pending = useRef<(() => void) | undefined>(undefined);

  const requireAgreement = useCallback(
    (action: () => void, intent: AgreementIntent = "generic") => {
      if (agreed) {
        action();
        return;
      }
      pending.current = action;
      setPendingIntent(intent);
      setShowConfirmDialog(true);
    },
    [agreed],
  );

  const confirmAgree = useCallback(() => {
    setAgreed(true);
    setShowConfirmDialog(false);
    const action = pending.current;
    pending.current = undefined;
    action?.();
  }, []);

  return { agreed, setAgreed, showConfirmDialog, setShowConfirmDialog, pendingIntent, requireAgreement, confirmAgree };
}
