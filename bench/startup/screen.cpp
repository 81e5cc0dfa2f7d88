/*
 * Decides from the pixels on the X display when a window has drawn. wait_for_window polls the root
 * window's children, hands each to the caller's predicate, which can test it with painted or
 * painted_over, and returns the clock time of the first match. A window can vanish between being
 * listed and being read, so a failed request counts as not painted; this needs ignore_x_errors to
 * have run first, since Xlib's default error handler exits the process.
 */
#include "screen.hpp"

#include <X11/Xutil.h>

#include <thread>

#include "processes.hpp"

namespace bench {

std::vector<TopWindow> viewable_windows(Display* d) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  std::vector<TopWindow> out;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width >= 100 && a.height >= 100)
      out.push_back({children[i], a.x, a.y, a.width, a.height});
  }
  if (children) XFree(children);
  return out;
}

bool painted(Display* d, const TopWindow& w) {
  XImage* img = XGetImage(d, w.id, 0, 0, w.width, w.height, AllPlanes, ZPixmap);
  if (!img) return false;
  const unsigned long first = XGetPixel(img, 0, 0);
  bool varied = false;
  // Sampling every third pixel each way costs a 100 x 100 window at most 34 x 34 = 1,156 reads.
  for (int y = 0; y < img->height && !varied; y += 3)
    for (int x = 0; x < img->width && !varied; x += 3) varied = XGetPixel(img, x, y) != first;
  XDestroyImage(img);
  return varied;
}

ScreenImage::ScreenImage(Display* d) {
  XWindowAttributes a;
  if (XGetWindowAttributes(d, DefaultRootWindow(d), &a))
    image_ = XGetImage(d, DefaultRootWindow(d), 0, 0, a.width, a.height, AllPlanes, ZPixmap);
}

ScreenImage::~ScreenImage() {
  if (image_) XDestroyImage(image_);
}

std::optional<unsigned long> ScreenImage::at(int x, int y) const {
  if (!image_ || x < 0 || y < 0 || x >= image_->width || y >= image_->height) return std::nullopt;
  return XGetPixel(image_, x, y);
}

bool painted_over(Display* d, const TopWindow& w, const ScreenImage& under) {
  XImage* img = XGetImage(d, w.id, 0, 0, w.width, w.height, AllPlanes, ZPixmap);
  if (!img) return false;
  std::optional<unsigned long> changed;  // the first pixel's colour that differs from what lay there
  bool varied = false;
  for (int y = 0; y < img->height && !varied; y += 3)
    for (int x = 0; x < img->width && !varied; x += 3) {
      const unsigned long pixel = XGetPixel(img, x, y);
      // Without a screen image at() gives nothing, which equals no pixel, so the test then gives
      // the same answer as painted().
      if (under.at(w.x + x, w.y + y) == pixel) continue;
      if (!changed) changed = pixel;
      // Over a screen of 5s, samples 5, 7, 7, 9 skip the 5, keep 7 and end at 9; a blank window of
      // 7s stays false.
      varied = pixel != *changed;
    }
  XDestroyImage(img);
  return varied;
}

std::optional<std::int64_t> wait_for_window(Display* d, const std::function<bool(const TopWindow&)>& shows,
                                            std::chrono::seconds limit) {
  const std::int64_t end = now_ns() + std::chrono::nanoseconds(limit).count();
  while (now_ns() < end) {
    for (const TopWindow& w : viewable_windows(d))
      if (shows(w)) return now_ns();
    // The returned time can lag the paint by about this pause plus one scan.
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  return std::nullopt;
}

void ignore_x_errors() {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

}  // namespace bench
