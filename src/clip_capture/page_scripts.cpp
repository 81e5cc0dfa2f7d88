#include "src/clip_capture/page_scripts.hpp"

#include "shell/core/json_text.hpp"
#include "src/lib/text/unicode_text.hpp"

namespace quilvane::clip {
namespace {

// A world of its own: the page's scripts cannot replace what the probes call.
constexpr const char* kScriptWorld = "quilvane-clip";

}  // namespace

const char* const page_readiness_probe = R"js((() => {
  try {
    const collapse = (s) => String(s || "").replace(/\s+/g, " ");
    const title = (document.title || "").trim();
    const href = location.href || "";
    const text = document.body ? collapse(document.body.innerText) : "";
    const lengthOf = (selector) => {
      const el = document.querySelector(selector);
      return el ? collapse(el.innerText).length : 0;
    };
    const articleLen = lengthOf(".RichText,.Post-RichText,.Article-RichText");
    const mainLen = lengthOf("article,[role=main],main");
    const captchaSignal =
      /验证码|安全验证|人机验证|滑动验证|captcha/i.test(title) || /请完成安全验证|人机验证/.test(text.slice(0, 300));
    let modal = document.querySelector(".signFlowModal");
    if (!modal) {
      const wrapper = document.querySelector(".Modal-wrapper");
      if (wrapper && /登录|注册/.test(wrapper.innerText || "")) modal = wrapper;
    }
    const wantsSignin = !!modal || (/\/(signin|login|passport)(\?|\/|$)/i.test(href) && text.length < 600);
    const ready =
      document.readyState === "complete" &&
      (articleLen >= (wantsSignin ? 300 : 120) ||
        (!wantsSignin && mainLen >= 300) ||
        (!wantsSignin && text.length >= 300));
    return {
      ready,
      signin: wantsSignin && !ready,
      captcha: captchaSignal && !ready,
      title,
      href,
      textLen: text.length,
      articleLen,
    };
  } catch (e) {
    const error = e && e.message !== undefined ? String(e.message) : String(e);
    return { ready: false, signin: false, captcha: false, title: "", href: "", textLen: 0, error };
  }
})())js";

const char* const page_html_extractor = R"js((() => {
  try {
    const root = document.documentElement.cloneNode(true);
    for (const el of root.querySelectorAll("script,style,noscript,template,iframe,link,svg")) {
      if (el.tagName === "SCRIPT" && /math\/tex/i.test(el.getAttribute("type") || "")) continue;
      el.remove();
    }
    const type = document.doctype;
    const line = type ? "<!DOCTYPE " + type.name + ">" : "";
    return { html: line + root.outerHTML, href: location.href || "", title: (document.title || "").trim() };
  } catch (e) {
    return { error: e && e.message !== undefined ? String(e.message) : String(e) };
  }
})())js";

std::optional<nlohmann::json> eval_page_script(shell::Window& window, const std::string& script,
                                               std::chrono::milliseconds timeout) {
  const auto text = window.eval_result(script, kScriptWorld, timeout);
  if (!text) return std::nullopt;
  const auto trimmed = trim_unicode_space(*text);
  if (trimmed.empty()) return std::nullopt;
  auto value = shell::read_json(trimmed);
  if (!value) return std::nullopt;
  return std::move(*value);
}

bool flag_of(const std::optional<nlohmann::json>& value, std::string_view key) {
  if (!value || !value->is_object()) return false;
  const auto it = value->find(key);
  return it != value->end() && it->is_boolean() && it->get<bool>();
}

std::optional<std::string> text_of(const std::optional<nlohmann::json>& value, std::string_view key) {
  if (!value || !value->is_object()) return std::nullopt;
  const auto it = value->find(key);
  if (it == value->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace quilvane::clip
