#include "plugins/quilvane-ocr/src/lib.hpp"

#include "shell/core/args.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> ocr_plugin_init() {
  return shell::make_plugin("quilvane-ocr", [](shell::PluginContext& ctx) {
    ctx.task("recognize_text", [](shell::Call call, shell::AppHandle&, shell::Responder done) {
      // The picture is decoded as an argument only; nothing examines it.
      const shell::Args args("recognize_text", call);
      if (auto image = args.required<std::string>("imageBase64"); !image)
        return done.answer(std::unexpected(image.error()));
      done.reject("OCR is not supported on this platform");
    });
  });
}

}  // namespace quilvane
