// "/auth/admin": the administrators' password sign-in, with its own agreement gate.
import { AgreementGate } from "./Agreement";
import { AuthFooter } from "./AuthFooter";
import { AuthHeader } from "./AuthHeader";
import { AuthPageFrame } from "./AuthPageFrame";
import { PasswordSignInForm } from "./PasswordSignInForm";
import { useAgreementGate } from "./use-agreement-gate";

export function AdminSignIn() {
  const gate = useAgreementGate();
  return (
    <AuthPageFrame>
      <AuthHeader subtitle="Sign in with admin accounts" />
      <PasswordSignInForm requireAgreement={gate.requireAgreement} />
      <AgreementGate
        agreed={gate.agreed}
        onAgreedChange={gate.setAgreed}
        showConfirmDialog={gate.showConfirmDialog}
        onShowConfirmDialogChange={gate.setShowConfirmDialog}
        onConfirmAgree={gate.confirmAgree}
        intent={gate.pendingIntent}
      />
      <AuthFooter />
    </AuthPageFrame>
  );
}
