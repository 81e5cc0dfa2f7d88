#pragma once
// The steps of start-up and of the menu actions that belong to the quick-memo and note windows,
// the deep links and the two changeable hotkeys.
#include "src/lib/deep_links/deep_links.hpp"
#include "src/lib/hotkeys/hotkeys.hpp"
#include "src/lib/windows/note_windows.hpp"
#include "src/lib/windows/quick_memo.hpp"
