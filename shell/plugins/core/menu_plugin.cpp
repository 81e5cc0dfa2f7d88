/*
 * Shows a page's menu in two steps. `new` checks the JSON items and stores them in the resource
 * table; `popup` finds them by id, swaps icon ids for image bytes and hands the list to the
 * backend on the main thread, whose callback answers the page. The stored menu isn't used up, so
 * it can be shown again until it is closed.
 */
#include "shell/core/args.hpp"
#include "shell/plugins/core/core_plugins.hpp"
#include "shell/plugins/core/resource_table.hpp"

namespace shell {
namespace {

using nlohmann::json;

// Errors name only the field; the caller adds the argument and the command.
std::expected<MenuItemSpec, std::string> item_of(const json& v) {
  if (!v.is_object()) return std::unexpected(mismatch(v, "struct MenuItem"));
  MenuItemSpec item;
  // A separator returns early, so it needs no id or text.
  if (v.value("separator", false) == true) {
    item.separator = true;
    return item;
  }
  for (auto [key, field] : {std::pair{"id", &item.id}, std::pair{"text", &item.text}}) {
    // A missing key is read as null and fails like a wrong type: {"text": "Open"} gives "id:
    // invalid type: null, expected a string".
    auto text = ArgKind<std::string>::read(v.value(key, json()));
    if (!text) return std::unexpected(std::string(key) + ": " + text.error());
    *field = *text;
  }
  if (auto e = v.find("enabled"); e != v.end() && !e->is_null()) {
    if (!e->is_boolean()) return std::unexpected("enabled: " + mismatch(*e, "a boolean"));
    item.enabled = e->get<bool>();
  }
  if (auto i = v.find("icon"); i != v.end() && !i->is_null()) {
    auto rid = ArgKind<std::uint64_t>::read(*i);
    if (!rid) return std::unexpected("icon: " + rid.error());
    // Only the number is kept; whether it names an image is decided at each popup.
    item.icon = *rid;
  }
  return item;
}

}  // namespace

std::unique_ptr<Plugin> menu_plugin(std::shared_ptr<ContextMenu> backend) {
  return make_plugin("menu", [backend](PluginContext& ctx) {
    auto table = resource_table(ctx.app());
    ctx.task("new", [table](Call call, AppHandle&, Responder done) {
      const Args args("new", call);
      auto items = args.required<json>("items");
      if (!items) return done.answer(std::unexpected(items.error()));
      if (!items->is_array())
        return done.answer(std::unexpected(args.invalid("items", mismatch(*items, "a sequence"))));
      MenuSpec menu;
      for (const auto& v : *items) {
        auto item = item_of(v);
        // One bad item rejects the whole call, before anything is added to the table.
        if (!item) return done.answer(std::unexpected(args.invalid("items", item.error())));
        menu.items.push_back(std::move(*item));
      }
      done.resolve(table->add(std::move(menu)));
    });
    ctx.task("popup", [table, backend](Call call, AppHandle& app, Responder done) {
      const Args args("popup", call);
      auto rid = args.required<std::uint64_t>("rid");
      if (!rid) return done.answer(std::unexpected(rid.error()));
      auto value = table->get(*rid);
      // The table holds images too, so the id of an image is refused just like an unknown one.
      const auto* menu = value ? std::get_if<MenuSpec>(value.get()) : nullptr;
      if (!menu) return done.reject("popup: no menu with id " + std::to_string(*rid));
      std::vector<PopupItem> items;
      for (const auto& m : menu->items) {
        PopupItem p{m.id, m.text, m.enabled, m.separator, {}};
        // An icon that was closed meanwhile, or an id of another kind, leaves the item without an
        // icon instead of failing the popup.
        if (m.icon)
          if (auto icon = table->get(*m.icon); icon && std::holds_alternative<ImageBytes>(*icon))
            p.icon = std::get<ImageBytes>(*icon).png;
        items.push_back(std::move(p));
      }
      // `std::function` needs a callable it can copy; through the shared pointer, all copies
      // answer the same call.
      auto reply = std::make_shared<Responder>(std::move(done));
      app.runtime().post_main([backend, reply, items = std::move(items)] {
        backend->popup(items, [reply](std::optional<std::string> chosen) {
          reply->resolve(chosen ? json(*chosen) : json(nullptr));
        });
      });
    });
  });
}

}  // namespace shell
