// The real program's boot, signed out and with the service's address refused: the main
// window is revealed on the sign-in page, and the language and theme picked on the sign-up page
// are the ones the next start paints with.
#include "session_test_base.hpp"

namespace e2e {
namespace {

class Boot : public SessionTest {
 protected:
  Boot() : SessionTest(QUILVANE_PATH) {}

  // The sign-in page's intro, once it is on screen; null when it never came.
  nlohmann::json sign_in_intro() {
    return wait_for("location.hash === '#/auth' && document.querySelector('.signin-page .signin-beats')?.textContent");
  }

  // Picks an option of the sign-up page's select labelled `label` the way a user does: the value,
  // then "change"; answers whether the select was there. The sign-up page is opened (again) while
  // it is not shown: the page goes to sign-in once when its instance load fails, and on a busy
  // machine that load's last try may end after the test opened sign-up.
  nlohmann::json pick(const std::string& label, const std::string& value) {
    return run("const until = Date.now() + " + std::to_string(kPageWaitMs) +
               ";\n"
               "const go = () => {\n"
               "  if (location.hash !== '#/auth/signup') location.hash = '#/auth/signup';\n"
               "  const s = location.hash === '#/auth/signup' && document.querySelector(`select[aria-label=\"" +
               label +
               "\"]`);\n"
               "  if (!s) return Date.now() > until ? done(false) : setTimeout(go, 20);\n"
               "  s.value = " +
               nlohmann::json(value).dump() +
               ";\n"
               "  s.dispatchEvent(new Event('change', {bubbles: true})); done(true); };\n"
               "go();");
  }
};

TEST_F(Boot, SignedOutStartWithoutTheServiceRevealsTheSignInPage) {
  EXPECT_EQ(sign_in_intro(), "记录 · 回顾 · 看见变化") << "the main window stayed blank instead of showing sign-in";
  EXPECT_EQ(wait_for("document.visibilityState === 'visible' && 'visible'"), "visible");
  EXPECT_EQ(run("done(document.documentElement.lang)"), "zh-Hans");
}

TEST_F(Boot, LanguageAndThemeSurviveARestart) {
  ASSERT_FALSE(sign_in_intro().is_null());
  ASSERT_EQ(pick("Select language", "en"), true);
  ASSERT_EQ(wait_for("document.documentElement.lang === 'en' && 'en'"), "en");
  // The theme select's label is in the language just picked.
  ASSERT_EQ(pick("Theme", "warm-paper"), true);
  const auto painted =
      wait_for("/^paper/.test(document.documentElement.dataset.theme) && document.documentElement.dataset.theme");
  ASSERT_TRUE(painted.is_string()) << "the theme select did not apply warm paper";

  driver_.reset();
  launch();
  EXPECT_EQ(run("done(document.documentElement.dataset.theme)"), painted) << "first paint after the restart";
  EXPECT_EQ(sign_in_intro(), "Capture · Revisit · See change");
  EXPECT_EQ(run("done(document.documentElement.lang)"), "en");
}

}  // namespace
}  // namespace e2e
