// The AI client's insight overview: how the user's tags trend and how they are spread.
import { useQuery } from "@tanstack/react-query";
import { API_BASE_URL, apiFetch, authHeaders } from "../../frame/service/session";
import type { TagTrend } from "./figures";

export interface InsightOverview {
  tagTrends?: TagTrend[];
  tagDistribution?: { tag: string; count: number }[];
}

async function readOverview(): Promise<InsightOverview> {
  const response = await apiFetch(`${API_BASE_URL}/api/v1/ai/insight/overview`, { headers: authHeaders() });
  if (!response.ok) throw new Error(`insight overview: HTTP ${response.status}`);
  return (await response.json()) as InsightOverview;
}

export const useInsightOverview = () =>
  useQuery({ queryKey: ["ai", "insight-overview"], queryFn: readOverview, staleTime: 5 * 60_000, retry: false });
