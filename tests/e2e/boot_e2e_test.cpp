// The real program's boot, signed out and with the service's address refused: the main
// window is revealed on the sign-in page, and the language and theme picked on the sign-up page
// are the ones the next start paints with.
#include "session_test_base.hpp"

namespace e2e {
namespace {

class Boot : public SessionTest {
 protected:
  Boot() : SessionTest(QUILVANE_PATH) {}

  // The sign-in page's intro, once it is on screen in words; null when it never came. Until its
  // language's texts have loaded, the page draws their keys ("auth.intro-beats").
  nlohmann::json sign_in_intro() {
    return wait_for(
        "location.hash === '#/auth' && "
        "[document.querySelector('.signin-page .signin-beats')?.textContent].find((t) => t && !t.startsWith('auth.'))");
  }

  // Picks an option of the sign-up page's select labelled `label` the way a user does (the value,
  // then "change") until `effect` holds; answers its value, or null when it never did. The page
  // goes to sign-in once when its instance load fails, and on a busy machine that load's last try
  // may end after the test opened sign-up, even while the pick is under way: the sign-up page is
  // then opened again and the option picked again.
  nlohmann::json pick(const std::string& label, const std::string& value, const std::string& effect) {
    return run("const [label, value] = " + nlohmann::json({label, value}).dump() + ";\nconst until = Date.now() + " +
               std::to_string(kPageWaitMs) + ";\nconst effect = () => (" + effect +
               R"();
      const go = () => {
        const v = effect();
        if (v) return done(v);
        if (Date.now() > until) return done(null);
        if (location.hash !== "#/auth/signup") location.hash = "#/auth/signup";
        const s = document.querySelector(`select[aria-label="${label}"]`);
        if (location.hash === "#/auth/signup" && s && s.value !== value) {
          s.value = value;
          s.dispatchEvent(new Event("change", {bubbles: true}));
        }
        setTimeout(go, 20);
      };
      go();)");
  }
};

TEST_F(Boot, SignedOutStartWithoutTheServiceRevealsTheSignInPage) {
  EXPECT_EQ(sign_in_intro(), "记录 · 回顾 · 看见变化") << "the main window stayed blank instead of showing sign-in";
  EXPECT_EQ(wait_for("document.visibilityState === 'visible' && 'visible'"), "visible");
  EXPECT_EQ(run("done(document.documentElement.lang)"), "zh-Hans");
}

TEST_F(Boot, LanguageAndThemeSurviveARestart) {
  ASSERT_FALSE(sign_in_intro().is_null());
  ASSERT_EQ(pick("Select language", "en", "document.documentElement.lang === 'en' && 'en'"), "en");
  // The theme select's label is in the language just picked.
  const auto painted =
      pick("Theme", "warm-paper",
           "/^paper/.test(document.documentElement.dataset.theme) && document.documentElement.dataset.theme");
  ASSERT_TRUE(painted.is_string()) << "the theme select did not apply warm paper";

  driver_.reset();
  launch();
  EXPECT_EQ(run("done(document.documentElement.dataset.theme)"), painted) << "first paint after the restart";
  EXPECT_EQ(sign_in_intro(), "Capture · Revisit · See change");
  EXPECT_EQ(run("done(document.documentElement.lang)"), "en");
}

}  // namespace
}  // namespace e2e
