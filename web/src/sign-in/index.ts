// The pages under "/auth", and the OAuth state store that the other sign-in flows share.
export { SignInPage } from "./SignInPage";
export { AdminSignIn } from "./AdminSignIn";
export { SignUp } from "./SignUp";
export { AuthCallback } from "./AuthCallback";
export { createOAuthState, consumeOAuthState } from "./oauth-state";
