// The service clients for code that comes with the first screen: the generated services and the
// Connect runtime load with the first call, in a chunk of their own. Code loaded on demand imports
// the clients themselves.
export const loadClients = () => import("./clients");
