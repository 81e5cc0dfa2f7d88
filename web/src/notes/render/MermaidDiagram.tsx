// A diagram code block drawn by mermaid, which is loaded on first use only. Mermaid runs in its strict
// security level (labels are sanitised, no click handlers); until it has drawn, and when the source does not
// parse, the source is shown as code.
import { useEffect, useId, useState } from "react";

type Mermaid = typeof import("mermaid").default;
let loading: Promise<Mermaid> | undefined;

function loadMermaid(): Promise<Mermaid> {
  loading ??= import("mermaid").then(({ default: mermaid }) => {
    mermaid.initialize({ startOnLoad: false, securityLevel: "strict" });
    return mermaid;
  });
  return loading;
}

export function MermaidDiagram({ source }: { source: string }) {
  const id = `mermaid-${useId().replace(/[^A-Za-z0-9_-]/g, "")}`;
  const [svg, setSvg] = useState<string | undefined>();
  useEffect(() => {
    let live = true;
    loadMermaid()
      .then((mermaid) => mermaid.render(id, source))
      .then(({ svg: drawn }) => live && setSvg(drawn))
      .catch(() => live && setSvg(undefined));
    return () => {
      live = false;
    };
  }, [id, source]);
  if (svg === undefined) {
    return (
      <pre className="memo-diagram-source">
        <code>{source}</code>
      </pre>
    );
  }
  return <div className="memo-diagram" dangerouslySetInnerHTML={{ __html: svg }} />;
}
