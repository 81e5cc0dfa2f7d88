#pragma once
// What the X display shows: the viewable top-level windows, and whether one has painted (some
// part of it is not of one colour).
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

struct TopWindow {
  Window id;
  int x, y, width, height;
};

// Viewable top-level windows of at least 100 x 100 pixels.
std::vector<TopWindow> viewable_windows(Display* d);

bool painted(Display* d, const TopWindow& w);

// The whole screen's pixels at one moment.
class ScreenImage {
 public:
  explicit ScreenImage(Display* d);
  ScreenImage(const ScreenImage&) = delete;
  ScreenImage& operator=(const ScreenImage&) = delete;
  ~ScreenImage();
  // The pixel at root coordinates, or nothing outside the screen.
  std::optional<unsigned long> at(int x, int y) const;

 private:
  XImage* image_ = nullptr;
};

// A window mapped over `under` (the screen before it appeared) shows content of its own: the pixels
// where it differs from what lay there are not all of one colour. An X server without backing store
// shows what lay under a new window until it draws, and a blank window is one colour.
bool painted_over(Display* d, const TopWindow& w, const ScreenImage& under);

// Waits up to `limit` for a viewable window for which `shows` holds; its time (CLOCK_MONOTONIC
// nanoseconds), or nothing.
std::optional<std::int64_t> wait_for_window(Display* d, const std::function<bool(const TopWindow&)>& shows,
                                            std::chrono::seconds limit);

// Windows come and go while we look: a request about one that just vanished is not an error here.
void ignore_x_errors();

}  // namespace bench
