/*
 * Checks which addresses a start ends up with and where they are then used. The first two tests
 * hand service_origins a map in place of the process environment, so they change no real variable.
 * The last one skips that step, gives build_app_context a set of its own and looks for the
 * addresses in the policy, the updater's endpoint and the page script.
 */
#include "config/service_origins.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/app_context.hpp"

namespace quilvane {
namespace {

// The returned function owns the map, so the pointers it hands out stay valid while that function
// object lives.
Environment environment(std::map<std::string, std::string> values) {
  return [values = std::move(values)](const char* name) -> const char* {
    const auto found = values.find(name);
    // A variable set to "" gives a pointer to an empty string, which is different from null and is
    // how the refusal test reaches the check.
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

const std::map<std::string, std::string> kDouble = {{kApiBaseUrlVariable, "http://127.0.0.1:40123"},
                                                    {kUpdateBaseUrlVariable, "http://127.0.0.1:40124"}};

TEST(ServiceOrigins, OnlyAnAutomationStartReadsTheEnvironment) {
  const ServiceOrigins built = ServiceOrigins::built();
  struct Case {
    const char* name;
    bool automation;
    std::map<std::string, std::string> env;
    ServiceOrigins expected;
  };
  for (const auto& c : std::initializer_list<Case>{
           {"a normal start keeps the build's", false, kDouble, built},
           {"automation without variables keeps the build's", true, {}, built},
           {"automation takes both",
            true,
            kDouble,
            {"http://127.0.0.1:40123", "http://127.0.0.1:40124", built.wechat_open_origin}},
           {"automation takes one",
            true,
            {{kApiBaseUrlVariable, "https://notes.example"}},
            {"https://notes.example", built.update_base_url, built.wechat_open_origin}},
           {"WeChat's host keeps only its origin",
            true,
            {{kWechatOpenOriginVariable, "http://127.0.0.1:40125/connect/"}},
            {built.api_base_url, built.update_base_url, "http://127.0.0.1:40125"}},
       }) {
    SCOPED_TRACE(c.name);
    const auto origins = service_origins(c.automation, environment(c.env));
    ASSERT_TRUE(origins) << origins.error().text;
    EXPECT_EQ(*origins, c.expected);
  }
}

TEST(ServiceOrigins, AnAddressWithoutAnHttpOriginIsRefused) {
  // One variable is stored whole and the other cut to its origin, yet both must refuse alike and
  // quote the raw value.
  for (const char* variable : {kApiBaseUrlVariable, kWechatOpenOriginVariable})
    for (const char* value : {"", "127.0.0.1:40123", "file:///tmp/x", "javascript://x"}) {
      const auto origins = service_origins(true, environment({{variable, value}}));
      ASSERT_FALSE(origins) << value;
      EXPECT_EQ(origins.error().text,
                std::string("service origins: ") + variable + " is not an http(s) address: " + value);
    }
}

TEST(ServiceOrigins, TheChosenAddressesReplaceTheBuildsInThePolicyTheUpdaterAndThePage) {
  const ServiceOrigins moved{"http://127.0.0.1:40123/api", "http://127.0.0.1:40124", "http://127.0.0.1:40125"};
  const auto ctx = build_app_context(nullptr, moved);
  EXPECT_NE(ctx.config.security.csp.find(
                "connect-src 'self' blob: http://* https://* ws://* wss://* http://127.0.0.1:40123;"),
            std::string::npos)
      << ctx.config.security.csp;
  EXPECT_NE(ctx.config.security.csp.find("frame-src 'self' http://127.0.0.1:40125 "), std::string::npos)
      << ctx.config.security.csp;
  EXPECT_EQ(ctx.config.plugins.at("updater").at("endpoints")[0], "http://127.0.0.1:40124/updates/latest.json");
  // Exactly one script is expected, and its text can be compared whole because the JSON library
  // writes object keys in sorted order.
  ASSERT_EQ(ctx.global_scripts.size(), 1u);
  EXPECT_EQ(
      ctx.global_scripts[0],
      R"(globalThis.__QUILVANE_BUILD_SETTINGS__ = Object.freeze({"apiBaseUrl":"http://127.0.0.1:40123/api","updateBaseUrl":"http://127.0.0.1:40124","wechatOpenOrigin":"http://127.0.0.1:40125"});)");

  EXPECT_TRUE(build_app_context(nullptr).global_scripts.empty()) << "a start with the build's addresses adds no script";
}

}  // namespace
}  // namespace quilvane
