// The link-clip service the clipping screens talk to: the session's client, or another one handed
// down (tests use a double of their own).
import { createContext, useContext, type ReactNode } from "react";
import { linkClipServiceClient } from "../frame/service/session/clients";

export type LinkClipClient = Pick<typeof linkClipServiceClient, "captureLinkClip" | "generateClipSummary" | "generateClipMindmap">;

const ClipServiceContext = createContext<LinkClipClient>(linkClipServiceClient);

export function ClipServiceProvider({ client, children }: { client: LinkClipClient; children: ReactNode }) {
  return <ClipServiceContext.Provider value={client}>{children}</ClipServiceContext.Provider>;
}

export const useClipService = () => useContext(ClipServiceContext);
