// Journeys of finding, following and starting notes: the home list's search (Ctrl+K, typing, Escape),
// a footnote and its back arrow and the shell's skip link moving inside the page, a memo link to a block
// opening its memo at that block, a memo embed drawing that memo, and new rarid starting from the default
// template chosen in Settings -> Templates.
#include <stdlib.h>

#include <string>

#include "journey.hpp"

namespace e2e {
namespace {

// WebDriver's code for the Tab key.
const std::string kTab = "\uE004";

// The helpers build script text and look at nothing themselves; the page evaluates it anew on each
// poll, so one string can be used before and after the list changes.
class JourneyFindFollow : public JourneyTest {
 protected:
  // The home list's card whose text holds `text`.
  static std::string card(const std::string& text) {
    // Gives the first match in document order, or undefined, so the text has to tell the card from
    // the others in the list.
    return "[...document.querySelectorAll('.memo-view')].find((e) => e.textContent.includes(" +
           nlohmann::json(text).dump() + "))";
  }
  // Whether the composer inside `box` (a script expression) shows the template "Daily note": its
  // headings "Done" and "Next" (the live preview hides the marks of the lines away from the caret).
  static std::string shows_daily_note(const std::string& box) {
    // Blank lines drop out and heading marks are cut, so "## Done", "" and "## Next" give
    // "Done|Next", whether or not the caret's line shows its marks. The box comes last because
    // arrive needs an element, not true.
    return "[...((" + box +
           ")?.querySelectorAll('.cm-line') ?? [])].map((l) => l.textContent.replace(/^#+ /, '').trim())"
           ".filter(Boolean).join('|') === 'Done|Next' && (" +
           box + ")";
  }
  static constexpr const char* kCardCount = "document.querySelectorAll('.memo-view').length";
};

TEST_F(JourneyFindFollow, SearchNarrowsTheHomeListAndEscapeClearsIt) {
  // The list must be loaded before the search, or the counts below could be met by a list still
  // filling.
  ASSERT_TRUE(arrive({"/", card("Errands")}));
  ASSERT_TRUE(press({"k"}, kControl));
  // Keys go to whatever has the focus, so the field must have it before the text is written.
  ASSERT_EQ(wait_for("document.activeElement?.hasAttribute('data-topbar-search') && 'focused'"), "focused");
  ASSERT_TRUE(write("Errands"));
  // False until exactly one card is left, then the card itself.
  ASSERT_TRUE(arrive({"/", std::string(kCardCount) + " === 1 && " + card("Errands")}, "search"));
  // arrive cuts the query off the address, so the filter is checked here, decoded because the
  // address may hold it escaped.
  EXPECT_EQ(wait_for("decodeURIComponent(location.hash).includes('filter=contentSearch:Errands') && 'kept'"), "kept");
  EXPECT_EQ(wait_for("document.querySelector('.memo-search-count')?.textContent"), "1 note");

  // Added to the text already in the field, so the search is now "Errands zebra".
  ASSERT_TRUE(write(" zebra"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-list-empty')"}, "search-empty"));
  EXPECT_EQ(wait_for("document.querySelector('.memo-list-empty')?.textContent"), "No notes match “Errands zebra”.");

  ASSERT_TRUE(press({kEscape}));
  // Escape must both bring back the full list of three and take the filter out of the address.
  ASSERT_TRUE(
      arrive({"/", std::string(kCardCount) + " === 3 && !location.hash.includes('filter=') && " + card("Errands")}));
}

TEST_F(JourneyFindFollow, AFootnoteAndTheSkipLinkMoveInsideThePage) {
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "Water boils at 100 degrees[^1]"));
  // Two Enters leave a blank line, so the footnote's definition is a block of its own.
  ASSERT_TRUE(press({kEnter, kEnter}));
  ASSERT_TRUE(write("[^1]: At sea level."));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  ASSERT_TRUE(arrive({"/", card("Water boils") + "?.querySelector('a[data-footnote-ref]')"}));
  // The route lives in the hash, where an ordinary jump to an anchor would overwrite it. The value
  // kept here is compared after each move.
  const auto route = run("done(location.hash);");

  ASSERT_TRUE(click(card("Water boils") + ".querySelector('a[data-footnote-ref]')"));
  ASSERT_TRUE(
      arrive({"/", "document.activeElement?.id === 'user-content-fn-1' && document.activeElement"}, "footnote"));
  // Another memo's first footnote could have the same id, so the focused one has to lie in the
  // card that was clicked.
  EXPECT_EQ(wait_for("document.activeElement.closest('.memo-view') === " + card("Water boils") + " && 'own card'"),
            "own card");
  EXPECT_EQ(run("done(location.hash);"), route);

  ASSERT_TRUE(click(card("Water boils") + ".querySelector('a[data-footnote-backref]')"));
  ASSERT_TRUE(arrive({"/", "document.activeElement?.hasAttribute('data-footnote-ref') && document.activeElement"}));
  EXPECT_EQ(run("done(location.hash);"), route);

  // From the top of the page Tab reaches the skip link first; Enter on it moves to the main area.
  run("document.activeElement.blur(); done(null);");
  ASSERT_TRUE(press({kTab}));
  // Enter acts on the focused element, so the skip link must have the focus before the key is
  // pressed.
  ASSERT_EQ(wait_for("document.activeElement?.classList.contains('layout-skip-link') && 'skip'"), "skip");
  ASSERT_TRUE(press({kEnter}));
  ASSERT_TRUE(arrive({"/", "document.activeElement?.id === 'main-content' && document.activeElement"}));
  EXPECT_EQ(run("done(location.hash);"), route);
}

TEST_F(JourneyFindFollow, NewRaridStartFromTheDefaultTemplate) {
  ASSERT_TRUE(click("document.querySelector('.sidebar-account-row .kit-menu-trigger')"));
  ASSERT_TRUE(
      click("[...document.querySelectorAll('.sidebar [role=menuitem]')].find((e) => e.textContent === 'Settings')"));
  ASSERT_TRUE(click("[...document.querySelectorAll('.setting-panel-tab')].find((e) => e.textContent === 'Templates')"));
  ASSERT_TRUE(
      click("[...document.querySelectorAll('.setting-panel-body .setting-row')].find((e) => "
            "e.textContent.startsWith('Default template'))"));
  ASSERT_TRUE(
      click("[...document.querySelectorAll('.setting-choice')].find((e) => e.textContent.includes('Daily note'))"));
  // The row names the current template after its label, hence startsWith above and the second test
  // here. The choice has to show before the dialog is closed.
  ASSERT_TRUE(arrive({"/",
                      "[...document.querySelectorAll('.setting-panel-body .setting-row')].find((e) => "
                      "e.textContent.startsWith('Default template') && e.textContent.includes('Daily note'))"},
                     "template-default"));
  ASSERT_TRUE(click("document.querySelector('.kit-dialog-header .kit-icon-button')"));

  // The home composer starts from it.
  ASSERT_TRUE(arrive({"/", shows_daily_note("document.querySelector('.memo-home-composer')")}, "template-home"));
  // So does the New menu's note, in the side pane.
  ASSERT_TRUE(click("document.querySelector('.memo-topbar .kit-menu-trigger')"));
  ASSERT_TRUE(click("[...document.querySelectorAll('[role=menuitem]')].find((e) => e.textContent === 'New note')"));
  ASSERT_TRUE(arrive({"/", shows_daily_note("document.querySelector('.memo-workspace-pane')")}, "template-pane"));
}

TEST_F(JourneyFindFollow, ThePopupsStandAtTheCaretAndQuotesLookLikeQuotes) {
  // The home composer lies inside the scrolled list: its popups are placed from the window.
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "see [[Errands"));
  // The unfinished "[[" link opens the suggestions, which must be drawn before they are measured.
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-suggestions [role=option]')"}, "popup-link"));
  // The list must start within 24 pixels of the caret sideways, no more than 2 above its top, less
  // than 24 below its bottom, and end inside the window. For a caret at left 300, top 200 and
  // bottom 220, a list at left 310 and top 224 passes, one at top 250 does not.
  EXPECT_EQ(wait_for(R"((() => {
      const caret = getSelection().getRangeAt(0).getBoundingClientRect();
      const list = document.querySelector('.memo-suggestions').getBoundingClientRect();
      return Math.abs(list.left - caret.left) < 24 && list.top >= caret.top - 2 && list.top - caret.bottom < 24 &&
        list.bottom <= innerHeight && 'at the caret';
    })())"),
            "at the caret");
  EXPECT_EQ(
      wait_for("document.querySelector('.memo-suggestions [role=option]')?.textContent.includes('Errands') && 'found'"),
      "found");
  // With the suggestions closed, the next Enter starts a new line instead of picking one.
  ASSERT_TRUE(press({kEscape}));
  ASSERT_TRUE(press({kEnter}));
  ASSERT_TRUE(write("> the quoted words"));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  ASSERT_TRUE(arrive({"/", card("the quoted words") + "?.querySelector('blockquote')"}, "quote"));
  // The computed border shows that the style sheet reaches the quote, which the element alone
  // would not prove.
  EXPECT_EQ(wait_for("getComputedStyle(" + card("the quoted words") + ".querySelector('blockquote')).borderLeftWidth"),
            "3px");
}

TEST_F(JourneyFindFollow, CtrlSlashShowsTheTextAsWrittenAndBack) {
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "## A plan"));
  // A second line takes the caret off the heading; the live preview shows the marks of the caret's
  // own line, so "A plan" could not be matched below otherwise.
  ASSERT_TRUE(press({kEnter}));
  ASSERT_TRUE(write("more"));
  ASSERT_TRUE(press({"/"}, kControl));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-composer .cm-editor[data-source-mode]')"}, "source-mode"));
  EXPECT_EQ(wait_for("document.querySelector('.memo-composer .cm-line')?.textContent"), "## A plan");
  ASSERT_TRUE(press({"/"}, kControl));
  // The attribute has gone, the marks are hidden again, and the composer comes last as the element
  // arrive needs.
  ASSERT_TRUE(arrive({"/",
                      "!document.querySelector('.memo-composer .cm-editor[data-source-mode]') && "
                      "document.querySelector('.memo-composer .cm-line')?.textContent === 'A plan' && "
                      "document.querySelector('.memo-composer')"}));
  // The menu's "Source mode" (the event the shell's menu sends) does the same to the focused editor.
  run("window.dispatchEvent(new CustomEvent('menu-action', {detail: {action: 'editor.toggle-source'}})); done(null);");
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-composer .cm-editor[data-source-mode]')"}));
}

TEST_F(JourneyFindFollow, EditorShortcutsUnderlineAndInsertADate) {
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "plain words"));
  ASSERT_TRUE(press({"a"}, kControl));
  ASSERT_TRUE(press({"u"}, kControl));
  // Moves to the end and drops the selection, so Enter adds a line instead of replacing the
  // underlined words.
  ASSERT_TRUE(press({kEnd}, kControl));
  ASSERT_TRUE(press({kEnter}));
  // Ctrl+Shift+8, the date, as XTest key presses (the driver holds one modifier at a time).
  ASSERT_EQ(system("xdotool search --sync --onlyvisible --name quilvane windowfocus --sync key ctrl+shift+8"), 0);
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  ASSERT_TRUE(arrive({"/", card("plain words") + "?.querySelector('u')"}, "editor-shortcuts"));
  EXPECT_EQ(wait_for(card("plain words") + ".querySelector('u').textContent"), "plain words");
  // Only the form of a date is checked, so the test does not depend on the day it runs.
  EXPECT_EQ(wait_for("/\\d{4}-\\d{2}-\\d{2}/.test(" + card("plain words") + ".textContent) && 'dated'"), "dated");

  // Ctrl+F opens the composer's own search panel; its query marks the matches and Escape closes it.
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "find me and me"));
  ASSERT_TRUE(press({"f"}, kControl));
  // The query is written to the focused element, so the panel's field has to have taken the focus
  // from the editor.
  ASSERT_EQ(wait_for("document.activeElement?.matches('.memo-composer .cm-search input[name=search]') && 'open'"),
            "open");
  ASSERT_TRUE(write("me"));
  // "me" occurs twice in "find me and me", so two marks are expected.
  ASSERT_TRUE(arrive({"/",
                      "document.querySelectorAll('.memo-composer .cm-searchMatch').length === 2 && "
                      "document.querySelector('.memo-composer .cm-search')"},
                     "find-panel"));
  ASSERT_TRUE(press({kEscape}));
  // The focus must be back in the editor too, since the shortcuts that follow act there.
  ASSERT_EQ(wait_for("!document.querySelector('.cm-search') && document.activeElement?.matches('.memo-composer "
                     ".cm-content') && 'closed'"),
            "closed");

  // With nothing selected Ctrl+Shift+C copies the memo's Markdown; Ctrl+Shift+V pastes it as plain text.
  ASSERT_TRUE(press({"a"}, kControl));
  ASSERT_TRUE(press({"b"}, kControl));
  // Ctrl+End drops the selection that made the text bold, leaving the caret at the end for the
  // copy and the paste.
  ASSERT_TRUE(press({kEnd}, kControl));
  ASSERT_EQ(system("xdotool search --sync --onlyvisible --name quilvane windowfocus --sync key ctrl+shift+c"), 0);
  ASSERT_TRUE(write(" / "));
  ASSERT_EQ(system("xdotool search --sync --onlyvisible --name quilvane windowfocus --sync key ctrl+shift+v"), 0);
  // Source mode shows the marks, so the line can be compared as Markdown: the bold text, the " / "
  // written between, and the pasted copy with its asterisks.
  ASSERT_TRUE(press({"/"}, kControl));
  ASSERT_TRUE(arrive({"/",
                      "document.querySelector('.memo-composer .cm-line')?.textContent === "
                      "'**find me and me** / **find me and me**' && document.querySelector('.memo-composer')"},
                     "copy-paste-markdown"));
}

TEST_F(JourneyFindFollow, TheRelationsTabNamesTheLinkingMemoByItsTitle) {
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "## Weekend **plan**"));
  ASSERT_TRUE(press({kEnter}));
  ASSERT_TRUE(write("first [[Errands"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-suggestions [role=option]')"}));
  // Picks the suggestion, which completes the link, so the text after it continues the same line.
  ASSERT_TRUE(press({kEnter}));
  ASSERT_TRUE(write(" then **rest**"));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  ASSERT_TRUE(arrive({"/", card("Weekend") + "?.querySelector('a.memo-link')"}));
  // The link opens its memo in the side pane; the rail's relations name the memo that links to it.
  ASSERT_TRUE(click(card("Weekend") + ".querySelector('a.memo-link')"));
  // A button with a pressed state, which brings out the rail with the relations.
  ASSERT_TRUE(click("document.querySelector('.object-pane-header button[aria-pressed]')"));
  ASSERT_TRUE(arrive({"/", "document.querySelector('.pane-rail-list li')"}, "relations"));
  // The title is written "## Weekend **plan**"; here the heading and bold marks must be gone.
  EXPECT_EQ(wait_for("document.querySelector('.pane-rail-list li button')?.textContent"), "Weekend plan");
  // The picked link's alias is the title without its tag: no tag "home]]" appears.
  EXPECT_EQ(wait_for("!document.body.textContent.includes('home]]') && 'no stray tag'"), "no stray tag");
  // Anchored at both ends, so a leftover mark at the start or around "rest" fails it; the gaps
  // beside "Errands" allow for the rest of the link's title. A missing element is tested as the
  // text "undefined", which does not match.
  EXPECT_EQ(wait_for("/^Weekend plan first .*Errands.* then "
                     "rest$/.test(document.querySelector('.pane-rail-context')?.textContent) && 'plain'"),
            "plain");
}

TEST_F(JourneyFindFollow, StrikethroughOffTheMacIsCtrlShiftXAndSettingsSaySo) {
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "gone words"));
  ASSERT_TRUE(press({"a"}, kControl));
  ASSERT_EQ(system("xdotool search --sync --onlyvisible --name quilvane windowfocus --sync key ctrl+shift+x"), 0);
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  // Either element counts, as both draw text struck through.
  ASSERT_TRUE(arrive({"/", card("gone words") + "?.querySelector('del, s')"}));

  ASSERT_TRUE(click("document.querySelector('.sidebar-account-row .kit-menu-trigger')"));
  ASSERT_TRUE(
      click("[...document.querySelectorAll('.sidebar [role=menuitem]')].find((e) => e.textContent === 'Settings')"));
  ASSERT_TRUE(click(
      "[...document.querySelectorAll('.setting-panel-tab')].find((e) => e.textContent === 'Keyboard Shortcuts')"));
  const std::string note =
      "[...document.querySelectorAll('.shortcuts-row')].find((r) => "
      "r.textContent.startsWith('Strikethrough'))?.querySelector('.shortcuts-note')";
  ASSERT_TRUE(arrive({"/", note}));
  // arrive accepts an element outside the visible part of a scrolled panel, so the note is brought
  // into view before its screenshot.
  run(note + ".scrollIntoView({block: 'center'}); done(null);");
  ASSERT_TRUE(arrive({"/", note}, "strike-note"));
}

TEST_F(JourneyFindFollow, FocusAndTypewriterModesFromTheirKeys) {
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "away words"));
  // The blank line puts the two texts in separate paragraphs, so focus mode has one to fade.
  ASSERT_TRUE(press({kEnter, kEnter}));
  ASSERT_TRUE(write("here words"));
  // Ctrl+Alt+F, focus mode, as XTest key presses (the driver holds one modifier at a time).
  ASSERT_EQ(system("xdotool search --sync --onlyvisible --name quilvane windowfocus --sync key ctrl+alt+f"), 0);
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-composer .cm-editor[data-focus-mode]')"}, "focus-mode"));
  // The other lines fade out over a moment: wait until only the caret's line is fully drawn.
  const std::string lit =
      "[...document.querySelectorAll('.memo-composer .cm-line')].map((l) => "
      "getComputedStyle(l).opacity === '1' ? l.textContent : '').filter(Boolean).join('|')";
  // The comparison is false while more lines are at full opacity. The script after << runs only on
  // a failure and shows which lines were lit.
  EXPECT_EQ(wait_for("(" + lit + ") === 'here words' && 'here words'"), "here words") << run("done(" + lit + ");");
  ASSERT_EQ(system("xdotool search --sync --onlyvisible --name quilvane windowfocus --sync key ctrl+alt+shift+t"), 0);
  ASSERT_TRUE(arrive({"/", "document.querySelector('.memo-composer .cm-editor[data-typewriter-mode]')"}));
}

TEST_F(JourneyFindFollow, ALinkWithoutAnAliasReadsAsTheLinkedMemosFirstLine) {
  ASSERT_TRUE(arrive({"/", card("Errands")}));
  // The attribute holds the full name, so "rarid/alice-first" gives "alice-first". The script
  // reads the card once, without waiting, which is why the card is awaited first.
  const std::string uid =
      run("done(" + card("Errands") + ".getAttribute('data-memo').slice('rarid/'.length));").get<std::string>();
  ASSERT_FALSE(uid.empty());
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "to do: [[memo:" + uid + "]]"));
  // Closes the suggestions that "[[" opens, so that they do not lie over the save button.
  ASSERT_TRUE(press({kEscape}));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  ASSERT_TRUE(arrive({"/", card("to do:") + "?.querySelector('a.memo-link')"}, "link-label"));
  // The label reads the memo's id until the mirror has answered with its first line.
  const std::string label = card("to do:") + ".querySelector('a.memo-link').textContent";
  // Compared inside the script, so the wait goes on while the label still shows the id.
  EXPECT_EQ(wait_for("(" + label + ") === 'Errands #home' && 'Errands #home'"), "Errands #home")
      << run("done(" + label + ");");
}

TEST_F(JourneyFindFollow, ALinkToABlockOpensItsMemoAtThatBlockAndAnEmbedDrawsIt) {
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "Seed order"));
  ASSERT_TRUE(press({kEnter, kEnter}));
  ASSERT_TRUE(write("Tomatoes and beans ^seeds"));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  // The "^seeds" at the line's end becomes an anchor whose id is the name with "user-content-" in
  // front.
  ASSERT_TRUE(arrive({"/", card("Seed order") + "?.querySelector('[id=\"user-content-seeds\"]')"}, "block-anchor"));
  // Both answers count as true, so this does not wait for the marker to go: it has to be hidden as
  // soon as the anchor is there.
  EXPECT_EQ(wait_for(card("Seed order") + ".textContent.includes('^seeds') ? 'shown' : 'hidden'"), "hidden");
  const std::string uid =
      run("done(" + card("Seed order") + ".getAttribute('data-memo').slice('rarid/'.length));").get<std::string>();
  ASSERT_FALSE(uid.empty());

  // The link names the memo by its id, then the block after "#^", then the text to show after "|".
  ASSERT_TRUE(
      type("document.querySelector('.memo-composer .cm-content')", "order: [[memo:" + uid + "#^seeds|the seeds]]"));
  ASSERT_TRUE(press({kEscape}));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  // The colon and space tell this card from the first one, whose text has "Seed order" without
  // them.
  ASSERT_TRUE(arrive({"/", card("order: ") + "?.querySelector('a.memo-link')"}));
  ASSERT_TRUE(click(card("order: ") + ".querySelector('a.memo-link')"));
  ASSERT_TRUE(arrive({"/", "document.activeElement?.id === 'user-content-seeds' && document.activeElement"},
                     "block-link-followed"));
  // The block's id alone does not say which memo it belongs to; the nearest element that carries a
  // memo's name does.
  EXPECT_EQ(wait_for("document.activeElement.closest('[data-memo-name]')?.getAttribute('data-memo-name')"),
            "rarid/" + uid);

  // An embed of that memo draws its text in place.
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "![[memo:" + uid + "]]"));
  ASSERT_TRUE(press({kEscape}));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  // Waits for a heading or paragraph inside the embed, so an empty frame is not enough.
  ASSERT_TRUE(
      arrive({"/", "document.querySelector('.memo-view .memo-embed h1, .memo-view .memo-embed p')"}, "memo-embed"));
  // Runs of white space are joined into one blank, so the line breaks between the two paragraphs
  // do not matter; the block marker must be missing here as well.
  EXPECT_EQ(wait_for("document.querySelector('.memo-view .memo-embed').textContent.replace(/\\s+/g, ' ').trim()"),
            "Seed order Tomatoes and beans");
}

}  // namespace
}  // namespace e2e
