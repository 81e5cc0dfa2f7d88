// The element of "/auth": the sign-in page itself, or the child page below it ("admin", "signup",
// "callback", ...) when one matches.
import { useOutlet } from "react-router";
import { SignInPage } from "./SignInPage";

export function SignInRoute() {
  return useOutlet() ?? <SignInPage />;
}
