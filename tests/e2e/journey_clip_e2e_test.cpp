// The web clipper's journey: "+ New" -> "Web clip" on an article served on loopback, through to
// the saved memo in the home list.
#include <string>

#include "journey.hpp"
#include "shell/core/testing/loopback_http.hpp"

namespace e2e {
namespace {

using shell::testing::LoopbackServer;
using shell::testing::ServerConnection;
using shell::testing::ServerRequest;

const char* const kArticle =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Walking the Ridge</title></head><body><article>"
    "<h1>Walking the Ridge</h1><p>The path climbs through the pines and along the ridge, where the wind "
    "keeps the clouds moving and the valley opens below, one village after another.</p></article></body></html>";

class JourneyClip : public JourneyTest {
 protected:
  // The handler ignores the request, so any path gets the article. As a member of the fixture the
  // server is up before SetUp and stays up until the test is over.
  LoopbackServer pages_{[](const ServerRequest&, ServerConnection& c) {
    c.respond(200, {{"Content-Type", "text/html; charset=utf-8"}}, kArticle);
  }};
};

TEST_F(JourneyClip, ClipsAPageIntoASavedMemo) {
  ASSERT_TRUE(click("[...document.querySelectorAll('button')].find((e) => e.textContent === '+ New')"));
  ASSERT_TRUE(click("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'Web clip')"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.clip-link-dialog')"}, "clip-dialog"));
  ASSERT_TRUE(type("document.querySelector('.clip-link-input')", pages_.url("/ridge")));
  // The selector leaves out a disabled button, so the click waits until the dialog accepts the
  // address.
  ASSERT_TRUE(click("document.querySelector('.clip-link-submit:not([disabled])')"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.clip-link-preview-title')"}, "clip-preview"));
  // The same button first fetches the preview and then saves; waiting for the preview's title in
  // between keeps this click from falling into the first stage.
  ASSERT_TRUE(click("document.querySelector('.clip-link-submit:not([disabled])')"));
  const nlohmann::json address = {pages_.url("/ridge")};
  // Two conditions in one: the dialog has closed, and a card holds the article's address. `find`
  // comes last, so the expression's value is the card, the element arrive needs.
  ASSERT_TRUE(arrive({"/", "(() => { const [address] = " + address.dump() +
                               "; return !document.querySelector('.clip-link-dialog') && "
                               "[...document.querySelectorAll('.memo-view')].find((e) => "
                               "e.textContent.includes(address)); })()"},
                     "clip-saved"));
}

}  // namespace
}  // namespace e2e
