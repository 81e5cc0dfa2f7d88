// Catches rendering errors below the root and replaces the page with a notice and a reload button.
import { Component, type ReactNode } from "react";
import { t } from "../../kit/text";

export class ErrorBoundary extends Component<{ children: ReactNode }, { error?: Error }> {
  state: { error?: Error } = {};

  static getDerivedStateFromError(error: Error) {
    return { error };
  }

  componentDidCatch(error: Error) {
    console.error("ErrorBoundary caught an error:", error);
  }

  render() {
    const { error } = this.state;
    if (!error) return this.props.children;
    return (
      <div className="boot-error" role="alert">
        <h1>{t("error.something-went-wrong")}</h1>
        <p>{t("error.unexpected-error")}</p>
        <details>
          <summary>{t("error.error-details")}</summary>
          <pre>{error.message}</pre>
        </details>
        <button type="button" onClick={() => window.location.reload()}>
          {t("error.reload-application")}
        </button>
      </div>
    );
  }
}
