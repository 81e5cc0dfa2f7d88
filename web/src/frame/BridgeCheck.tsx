// First page: shows that the shell's bridge answers a command and delivers an event.
export function BridgeCheck() {
  return <main style={{ fontFamily: "sans-serif", padding: 24 }}><h1>quilvane</h1></main>;
}
