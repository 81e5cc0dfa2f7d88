/*
 * Shows, moves and closes the child view with the WeChat login page. The opening command checks
 * its arguments, replaces an older view, then waits in settle until the callback, a close request
 * or the view's destruction offers a message. The other two commands hold no reference to that
 * call: they find the view by its label.
 */
#include "src/lib/sign_in/wechat_embed.hpp"

#include <charconv>

#include "src/lib/sign_in/embed_page_script.hpp"
#include "src/lib/sign_in/sign_in_address.hpp"
#include "src/lib/sign_in/sign_in_hosts.hpp"
#include "src/lib/sign_in/sign_in_window.hpp"
#include "src/lib/sign_in/wechat_callback.hpp"

namespace quilvane::sign_in {
namespace {

// The smallest accepted side of the box: 8 passes, 7.5 is refused.
constexpr double kMinimumBox = 8;

std::string plain_decimal(double value) {
  // Fixed notation gets long at the extremes: the largest double has 309 digits and tiny ones take
  // over 320 characters. 400 holds them all, so the error code of to_chars is not read.
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return std::string(text, end);
}

}  // namespace

std::string embed_size_text(double width, double height) { return plain_decimal(width) + "x" + plain_decimal(height); }

shell::Result<shell::Point> embed_position_in_main(shell::AppHandle& app, double x, double y) {
  // The coordinates are already relative to main, so nothing is converted; the lookup just makes
  // sure that the parent exists.
  if (!app.windows().get(kMainWindowLabel)) return shell::fail("main window not found");
  return shell::Point{x, y};
}

shell::Answer wechat_login_desktop_embed(const Invocation& inv) {
  const auto& url = inv.args.get<std::string>("authUrl");
  const double width = inv.args.get<double>("width");
  const double height = inv.args.get<double>("height");
  // Tested before the old view is closed, so a refused size leaves a running sign-in alone. The
  // refusals further down come after the old view was asked to close.
  if (width < kMinimumBox || height < kMinimumBox)
    return shell::reject("wechat embed target size too small: " + embed_size_text(width, height));
  // A newer view replaces the old one, whose call answers "USER_CANCELLED".
  if (auto old = inv.app.windows().child(kEmbedLabel)) (void)old->close();
  const auto place = embed_position_in_main(inv.app, inv.args.get<double>("x"), inv.args.get<double>("y"));
  if (!place) return shell::reject(place.error().text);
  const auto address = parse_address(url);
  if (!address) return shell::reject(address.error().text);
  const SignInHosts& hosts = built_sign_in_hosts();
  if (!loads_in_sign_in_window(*address, hosts.loopback_fixture))
    return shell::reject("wechat embed URL must use https");
  auto channel = std::make_shared<ResultChannel>();
  std::shared_ptr<shell::ChildView> view;
  {
    // The options hold both senders: gone with this scope, the view's hooks are their only owners.
    shell::ChildViewOptions o;
    o.label = kEmbedLabel;
    o.parent = kMainWindowLabel;
    o.url = url;
    o.bounds = {place->x, place->y, width, height};
    o.document_start_script = build_embed_page_script(inv.args.get<std::string>("backgroundColor"));
    o.navigation = navigation_watcher(
        [web_app = hosts.web_app](const std::string& to) { return parse_wechat_callback(to, web_app); },
        channel->sender(), hosts.loopback_fixture);
    // Unlike the separate sign-in window, the view passes a destruction text, so one that goes
    // away together with main answers "EMBED_DESTROYED" unless another message came first.
    o.on_event = close_event_handler(close_events(channel->sender(), "EMBED_DESTROYED"));
    auto created = inv.app.windows().create_child(o);
    if (!created) return std::unexpected(shell::to_rejection(created.error()));
    view = std::move(*created);
  }
  return settle(*channel, [&] { (void)view->close(); }, "WeChat login window closed unexpectedly");
}

shell::Answer move_wechat_login_embed(const Invocation& inv) {
  auto view = inv.app.windows().child(kEmbedLabel);
  // A move that arrives after the view has gone is answered with null, not with an error.
  if (!view) return nullptr;
  if (const auto place = embed_position_in_main(inv.app, inv.args.get<double>("x"), inv.args.get<double>("y")))
    (void)view->set_position(*place);
  return nullptr;
}

shell::Answer close_wechat_login_embed(const Invocation& inv) {
  // This command does not answer for the sign-in: the call still waiting in settle does, once the
  // view's close hooks have offered their message.
  if (auto view = inv.app.windows().child(kEmbedLabel)) (void)view->close();
  return nullptr;
}

}  // namespace quilvane::sign_in
