// The signed-in user's resource name outside React, kept by the authentication provider; the local
// mirror reads it to know whose rows it holds.
let current: string | undefined;

export function setSignedInUserName(name: string | undefined): void {
  current = name;
}

export function signedInUserName(): string | undefined {
  return current;
}
