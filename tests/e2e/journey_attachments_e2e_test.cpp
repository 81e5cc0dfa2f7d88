// The composer's attachments journey: a picture and a file chosen in the composer, both shown in
// the saved memo.
#include <fstream>
#include <string>

#include "journey.hpp"

namespace e2e {
namespace {

// A 1x1 red PNG.
const unsigned char kPicture[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                  0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                                  0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x08,
                                  0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xdd, 0x8d,
                                  0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class JourneyAttachments : public JourneyTest {};

// Follows two files from the chooser to the saved card, which is found again by the text typed
// first.
TEST_F(JourneyAttachments, APictureAndAFileChosenInTheComposerShowInTheSavedMemo) {
  const auto picture = home_ / "red-dot.png";
  const auto file = home_ / "packing-list.txt";
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // its path is handed over. The length comes from sizeof because the data holds zero bytes.
  std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(kPicture), sizeof kPicture);
  std::ofstream(file) << "tent, stove, map\n";
  ASSERT_TRUE(type("document.querySelector('.memo-composer .cm-content')", "Trip with attachments"));
  ASSERT_TRUE(choose_files("document.querySelector('.memo-composer input[type=file]')",
                           picture.string() + "\n" + file.string()));
  // The composer has to list the file before the save. Asking for no child elements picks the
  // element with the name itself, not one of its ancestors, whose text holds it too.
  ASSERT_TRUE(arrive({"/",
                      "[...document.querySelectorAll('.memo-composer *')].find((e) => "
                      "e.childElementCount === 0 && e.textContent.includes('packing-list.txt'))"},
                     "attachments-chosen"));
  ASSERT_TRUE(click("document.querySelector('.memo-composer-save')"));
  const std::string card =
      "[...document.querySelectorAll('.memo-view')].find((e) => e.textContent.includes('Trip with attachments'))";
  // Until the card is in the list `?.` gives undefined, and arrive keeps looking.
  ASSERT_TRUE(arrive({"/", card + "?.querySelector('img')"}, "attachments-saved"));
  // Spreading undefined would throw, so a card not there yet stands for an empty list.
  ASSERT_TRUE(arrive({"/", "[...(" + card +
                               ")?.querySelectorAll('*') ?? []].find((e) => "
                               "e.childElementCount === 0 && e.textContent.includes('packing-list.txt'))"}));
}

}  // namespace
}  // namespace e2e
