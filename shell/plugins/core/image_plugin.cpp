/*
 * Decodes the base64 text a page sends and keeps the bytes in the application's resource table,
 * answering the id that a menu item can name as its icon. Only the base64 is checked here, not
 * whether the bytes are an image.
 */
#include "shell/core/args.hpp"
#include "shell/core/base64.hpp"
#include "shell/plugins/core/core_plugins.hpp"
#include "shell/plugins/core/resource_table.hpp"

namespace shell {

std::unique_ptr<Plugin> image_plugin() {
  return make_plugin("image", [](PluginContext& ctx) {
    auto table = resource_table(ctx.app());
    ctx.task("from_bytes", [table](Call call, AppHandle&, Responder done) {
      const Args args("from_bytes", call);
      auto text = args.required<std::string>("bytes");
      if (!text) return done.answer(std::unexpected(text.error()));
      auto bytes = from_base64(*text);
      if (!bytes) return done.answer(std::unexpected(args.invalid("bytes", bytes.error().text)));
      done.resolve(table->add(ImageBytes{std::move(*bytes)}));
    });
  });
}

}  // namespace shell
