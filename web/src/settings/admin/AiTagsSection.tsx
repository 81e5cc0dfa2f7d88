// The "ai-tags" administration section: the AI provider behind tag suggestions and the other AI
// features. The API key is write-only: a masked field, never shown back, logged or cached.
import { useEffect, useState } from "react";
import { toast } from "../../kit";
import { ToggleRow } from "../shell/rows";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { isLocalService, readAiSettings, saveAiSettings, testAiConnection, type AiSettings, type ConnectionResult } from "./ai-settings";

const messageOf = (e: unknown, fallback: string) => (e instanceof Error && e.message ? e.message : fallback);

export function AiTagsSection() {
  const [form, setForm] = useState<AiSettings>();
  const [loadError, setLoadError] = useState<string>();
  const [result, setResult] = useState<ConnectionResult>();
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    readAiSettings().then(setForm, (e: unknown) => setLoadError(messageOf(e, "Failed to load settings")));
  }, []);

  if (loadError)
    return (
      <p role="alert" className="setting-error-box">
        {loadError}
      </p>
    );
  if (!form) return <span className="kit-spinner" role="status" aria-label="Loading" />;
  const set = <K extends keyof AiSettings>(key: K, value: AiSettings[K]) => setForm({ ...form, [key]: value });
  const local = isLocalService(form.baseUrl);
  const ready = form.baseUrl.trim() !== "" && form.model.trim() !== "";

  async function test() {
    setBusy(true);
    try {
      setResult(await testAiConnection({ baseUrl: form!.baseUrl, apiKey: form!.apiKey, model: form!.model, timeout: form!.timeout }));
    } catch (e) {
      toast.error(messageOf(e, "Connection test failed"));
    } finally {
      setBusy(false);
    }
  }
  async function save() {
    setBusy(true);
    try {
      await saveAiSettings(form!);
      toast.success("Settings saved");
    } catch (e) {
      toast.error(messageOf(e, "Failed to save settings"));
    } finally {
      setBusy(false);
    }
  }
  const field = (key: "baseUrl" | "model" | "modelFast" | "visionModel", label: string, hint: string, placeholder?: string) => (
    <label className="setting-field">
      {label}
      <input aria-label={label} value={form[key]} placeholder={placeholder} onChange={(e) => set(key, e.target.value)} />
      <span className="setting-row-sublabel">{hint}</span>
    </label>
  );

  return (
    <SectionFrame>
      <SettingGroup>
        <ToggleRow
          label="Enable AI tag recommendation"
          sublabel="AI-powered tag suggestions for your rarid"
          checked={form.enabled}
          onCheckedChange={(v) => set("enabled", v)}
        />
      </SettingGroup>
      <SettingGroup title="AI service">
        {field("baseUrl", "Base URL", "Ollama or any OpenAI-compatible service", "http://localhost:11434/v1")}
        <label className="setting-field">
          API key
          <input
            aria-label="API key"
            type="password"
            autoComplete="new-password"
            value={form.apiKey}
            disabled={local}
            onChange={(e) => set("apiKey", e.target.value)}
          />
          {local && <span className="setting-row-sublabel">Local service detected — API key not required</span>}
        </label>
        {field("model", "Model", "Used for insights, weekly reports and reasoning tasks")}
        {field("modelFast", "Fast model", "Used for voice polish, voice edit and tag suggestions; empty means the default model")}
        {field("visionModel", "Vision model", "Used for image text recognition on Android; empty turns it off")}
      </SettingGroup>
      <SettingGroup title="Advanced">
        <label className="setting-field">
          Timeout: {form.timeout} s
          <input type="range" min={5} max={60} value={form.timeout} onChange={(e) => set("timeout", Number(e.target.value))} />
        </label>
        <label className="setting-field">
          Rate limit (requests per minute)
          <input
            type="number"
            min={1}
            max={100}
            value={form.rateLimit}
            onChange={(e) => set("rateLimit", Math.min(100, Math.max(1, Number(e.target.value) || 1)))}
          />
        </label>
        <label className="setting-field">
          System prompt
          <textarea value={form.systemPrompt} onChange={(e) => set("systemPrompt", e.target.value)} />
          <span className="setting-row-sublabel">{"{existing_tags}"} inserts the user's existing tags</span>
        </label>
      </SettingGroup>
      {result && (
        <div className="setting-result-box" role="status" data-success={result.success}>
          <p>{result.message}</p>
          {result.durationMs !== undefined && <p>Response time: {result.durationMs} ms</p>}
          {result.modelInfo && (
            <p>
              {[result.modelInfo.name, result.modelInfo.version, result.modelInfo.contextLength]
                .filter((v) => v !== undefined && v !== "")
                .join(" · ")}
            </p>
          )}
          {!result.success && (result.errorCode || result.errorDetails) && (
            <p>
              {result.errorCode} {result.errorDetails}
            </p>
          )}
        </div>
      )}
      <button type="button" className="setting-button" disabled={!ready || busy} onClick={() => void test()}>
        Test connection
      </button>
      <button type="button" className="setting-button" data-variant="primary" disabled={!ready || busy} onClick={() => void save()}>
        Save settings
      </button>
      <SettingGroup title="Quick setup">
        <p>
          Local server: <code>http://localhost:11434/v1</code>
        </p>
        <p>
          OpenAI: <code>https://api.openai.com/v1</code>
        </p>
      </SettingGroup>
    </SectionFrame>
  );
}
