// The names staff see for feedback creators: the display name, else the user name, else the
// resource name while the users are loading or when one is unknown.
import { useEffect, useState } from "react";
import { userServiceClient } from "../../../frame/service/session/clients";

export function useUserNames(): (name: string) => string {
  const [names, setNames] = useState(new Map<string, string>());
  useEffect(() => {
    let live = true;
    userServiceClient.listUsers({}).then(
      (r) => live && setNames(new Map(r.users.map((u) => [u.name, u.displayName || u.username]))),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);
  return (name) => names.get(name) ?? name;
}
