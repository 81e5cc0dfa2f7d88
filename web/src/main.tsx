import { RouterProvider } from "react-router";
import { loadAreas, startApp } from "./app/boot";
import { createAppRouter } from "./app/router";
import "./kit";
import "./utils/personalization";

// The areas register from a chunk of their own (app/areas.ts), so the first screen does not wait for their code.
loadAreas(() => import("./app/areas").then((m) => m.registerAreas()));
startApp({ content: <RouterProvider router={createAppRouter()} /> });
