#pragma once
// The plugin `quilvane-ocr`: text recognition in pictures, which the desktop does not offer:
// `recognize_text` {imageBase64} rejects with "OCR is not supported on this platform".
#include <memory>

#include "shell/core/plugin.hpp"

namespace quilvane {

std::unique_ptr<shell::Plugin> ocr_plugin_init();

}  // namespace quilvane
