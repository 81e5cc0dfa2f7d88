// The shell's global objects, run in every view of our own origin before the page's scripts.
// This file is a function expression: the shell appends the call with the per-process invoke key
// and the view's metadata, `(KEY, {currentWindow: {label}, currentWebview: {windowLabel, label}})`.
//
// window.shellBridge: `invoke(cmd, args, options)` (a promise of the command's answer; it rejects
// with the command's rejection value, a text or a {code, message} record), `metadata`, and
// `deliver({event, payload})`, which the shell calls to hand a native event to this page.
// window.shellApi: the script interface; `core.invoke` and the `event` module
// (`listen` and `once` resolve to a remover; `unlisten(event, id)` takes the id a handler sees;
// `emit`). Plugin scripts add their properties to it.
(function (invokeKey, metadata) {
  "use strict";
  if (window.shellBridge) return;
  const channel = window.webkit.messageHandlers.shellInvoke;

  function invoke(cmd, args = {}, options = {}) {
    const message = JSON.stringify({ cmd: String(cmd), key: invokeKey, args, options });
    // The reply is the JSON text of {"ok": VALUE} or {"err": REJECTION}: a string crosses the
    // process boundary in one copy, where an object graph is rebuilt value by value.
    return channel.postMessage(message).then((text) => {
      const reply = JSON.parse(text);
      return Object.prototype.hasOwnProperty.call(reply, "err") ? Promise.reject(reply.err) : reply.ok;
    });
  }

  const listeners = new Map(); // event name -> Map(id -> handler)
  let nextId = 1;

  function unlisten(event, id) {
    const forEvent = listeners.get(event);
    if (!forEvent) return;
    forEvent.delete(id);
    if (forEvent.size === 0) listeners.delete(event);
  }

  // Resolves to the function that removes the handler again.
  function listen(event, handler) {
    const id = nextId++;
    if (!listeners.has(event)) listeners.set(event, new Map());
    listeners.get(event).set(id, handler);
    return Promise.resolve(() => unlisten(event, id));
  }

  function once(event, handler) {
    let stop = () => {};
    const done = listen(event, (e) => {
      stop();
      handler(e);
    });
    return done.then((unlistenFn) => (stop = unlistenFn));
  }

  // Sends the event to every view of the application, this one included.
  function emit(event, payload) {
    return invoke("plugin:event|emit", { event, payload });
  }

  function deliver(message) {
    const forEvent = listeners.get(message.event);
    if (!forEvent) return;
    for (const [id, handler] of [...forEvent]) {
      try {
        handler({ event: message.event, id, payload: message.payload });
      } catch (error) {
        console.error(error);
      }
    }
  }

  const frozen = (o) => Object.freeze(o);
  const fixed = (name, value) =>
    Object.defineProperty(window, name, { value, writable: false, configurable: false, enumerable: false });

  fixed("shellBridge", frozen({ invoke, deliver, metadata: frozen(metadata) }));
  fixed("shellApi", {
    core: frozen({ invoke }),
    event: frozen({ listen, once, emit, unlisten }),
  });
})
