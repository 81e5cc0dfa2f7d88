// One plugin's property on the shell's script interface, run after shell.js. A function
// expression: the shell appends the call `(PROPERTY, PLUGIN)`, e.g. `("windowState", "window-state")`.
// The property offers `invoke(cmd, args, options)` for the plugin's commands; it does nothing when
// the script interface is absent.
(function (property, plugin) {
  "use strict";
  const api = window.shellApi;
  if (!api || Object.prototype.hasOwnProperty.call(api, property)) return;
  const invoke = (cmd, args = {}, options = {}) =>
    window.shellBridge.invoke("plugin:" + plugin + "|" + cmd, args, options);
  Object.defineProperty(api, property, { value: Object.freeze({ invoke }), enumerable: true });
})
