/*
 * Checks the geometry files, the placement rule and the main window's load, restore, capture and
 * persist cycle. The file tests use the fake application's local data folder, the placement test
 * is pure arithmetic on made-up monitors, and the fixture joins both with a fake window. Whether
 * the file exists afterwards is how the tests see if the exit wrote anything.
 */
#include "src/lib/windows/main_geometry.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/fake/fake_app.hpp"

namespace quilvane {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before a test
  // reads it.
  std::ofstream(p) << text;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GeometryFiles, RoundTripInTheirFixedForm) {
  shell::FakeApp app;
  persist_staged(app, kMainGeometryFile, encode(Geometry{10, -20.5, 1200, 800}), kMainGeometryWarning);
  const fs::path file = app.folders().local_data / kMainGeometryFile;
  // Whole doubles keep their ".0" and the keys keep their order; the comparison is on the exact
  // text.
  EXPECT_EQ(read_file(file), R"({"x":10.0,"y":-20.5,"width":1200.0,"height":800.0})");
  EXPECT_EQ(read_geometry_file(file), (Geometry{10, -20.5, 1200, 800}));
  EXPECT_FALSE(fs::exists(fs::path(file) += ".staging"));

  persist_staged(app, kQuickMemoPositionFile, encode(StoredPosition{-5, 300}), kQuickMemoPositionWarning);
  EXPECT_EQ(read_file(app.folders().local_data / kQuickMemoPositionFile), R"({"x":-5,"y":300})");
  EXPECT_EQ(read_position_file(app.folders().local_data / kQuickMemoPositionFile), (StoredPosition{-5, 300}));
}

TEST(GeometryFiles, AnythingButTheRecordReadsAsNothing) {
  shell::FakeApp app;
  const fs::path file = app.folders().local_data / "probe.json";
  // In turn: empty text, a cut-off object, an array, a missing height, a string where a number
  // belongs, and text that is no JSON.
  for (const char* text : {"", "{\"x\":1,\"y\":2,\"width\":3", "[1,2,3,4]", "{\"x\":1,\"y\":2,\"width\":3}",
                           "{\"x\":\"1\",\"y\":2,\"width\":3,\"height\":4}", "not json"}) {
    write_file(file, text);
    EXPECT_FALSE(read_geometry_file(file)) << text;
  }
  // A fraction, a missing y, and a value above the int32 maximum of 2147483647.
  for (const char* text : {"{\"x\":1.5,\"y\":2}", "{\"x\":1}", "{\"x\":3000000000,\"y\":0}"}) {
    write_file(file, text);
    EXPECT_FALSE(read_position_file(file)) << text;
  }
  EXPECT_FALSE(read_geometry_file(app.folders().local_data / "missing.json"));
}

TEST(GeometryFiles, AFailedWriteIsOneWarningLine) {
  shell::FakeApp app;
  // A folder that is not empty cannot be replaced by a file, so the staging file is written and
  // the rename is the step that fails.
  fs::create_directories(app.folders().local_data / kMainGeometryFile / "occupied");  // a folder in the way
  testing::internal::CaptureStderr();
  persist_staged(app, kMainGeometryFile, "{}", kMainGeometryWarning);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.starts_with("[warn] failed to persist main window geometry: rename: ")) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST(PlaceOnMonitors, ClampsOntoTheChosenMonitorsWorkArea) {
  const LogicalMonitor primary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true};
  const LogicalMonitor side{{1920, 0, 1280, 720}, {1920, 0, 1280, 720}, false};
  struct Case {
    const char* name;
    Geometry stored;
    std::vector<LogicalMonitor> monitors;
    Geometry placed;
  };
  // First case: width 600 rises to 900 and height 400 to 800, then x becomes 1920 - 900 = 1020 and
  // y 1040 - 800 = 240. Second: no monitor holds x = 4000, so the primary is taken although it is
  // listed second, and x becomes 1920 - 1000 = 920. Third: the side monitor is only 720 high,
  // which overrides the minimum of 800 and leaves y = 0. Fourth: x = -9000 is pulled to the side
  // monitor's left edge, 1920.
  const Case cases[] = {
      {"raised to the minimum, pushed inside", {1500, 600, 600, 400}, {primary}, {1020, 240, 900, 800}},
      {"corner on a disconnected monitor", {4000, 100, 1000, 900}, {side, primary}, {920, 100, 1000, 900}},
      {"small work area bounds the size", {2000, 50, 1000, 900}, {primary, side}, {2000, 0, 1000, 720}},
      {"no primary mark: the first monitor", {-9000, 0, 1000, 800}, {side}, {1920, 0, 1000, 720}},
  };
  for (const auto& c : cases) EXPECT_EQ(place_on_monitors(c.stored, c.monitors, 900, 800), c.placed) << c.name;
  EXPECT_FALSE(place_on_monitors({0, 0, 900, 800}, {}, 900, 800));
}

// Gives each test a managed, empty store and an open 1200 by 800 main window. Nothing is loaded or
// listened to until the test does so.
struct MainGeometry : testing::Test {
  MainGeometry() {
    app.state().manage(std::make_shared<MainWindowGeometry>());
    shell::WindowOptions o;
    o.label = "main";
    o.size = {1200, 800};
    main = app.open(o);
  }
  fs::path file() const { return app.folders().local_data / kMainGeometryFile; }
  shell::FakeApp app;
  std::shared_ptr<shell::FakeWindow> main;
};

// The stored window is the first placement case again, so the expected 1020 and 240 correspond to
// a work area of 1920 by 1040.
TEST_F(MainGeometry, RestoreAppliesTheClampedFileAndExitWritesOnlyWhatChanged) {
  write_file(file(), R"({"x":1500,"y":600,"width":600,"height":400})");
  load_main_window_geometry(app);
  restore_main_window_geometry(app, *main, 900, 800);
  EXPECT_EQ(main->inner_size()->width, 900);
  EXPECT_EQ(main->outer_position()->x, 1020);
  persist_main_window_geometry(app);  // the clamp changed the stored values
  EXPECT_EQ(read_geometry_file(file()), (Geometry{1020, 240, 900, 800}));

  // With the file removed, its absence after the second persist proves that nothing was written.
  fs::remove(file());
  persist_main_window_geometry(app);  // nothing moved since
  EXPECT_FALSE(fs::exists(file()));
}

// Width 0 parses well but fails is_valid, so the store stays empty and restoring returns before
// touching the window.
TEST_F(MainGeometry, AnInvalidFileLeavesTheConfiguredSize) {
  write_file(file(), R"({"x":10,"y":10,"width":0,"height":800})");
  load_main_window_geometry(app);
  restore_main_window_geometry(app, *main, 900, 800);
  EXPECT_EQ(main->inner_size()->width, 1200);
}

TEST_F(MainGeometry, MovesAreCapturedButAMinimisedWindowIsNot) {
  // The listener answers false because it only observes; the moves below reach the store through
  // it.
  auto listening = app.windows().on_event([this](const shell::WindowEvent& e) {
    on_main_window_event(app, e);
    return false;
  });
  (void)main->set_position({100, 50});
  (void)main->set_size({1000, 900});
  (void)main->minimize();
  // The capture inside this call skips the minimised window, so the file gets the values the
  // earlier events stored.
  persist_main_window_geometry(app);
  EXPECT_EQ(read_geometry_file(file()), (Geometry{100, 50, 1000, 900}));
}

}  // namespace
}  // namespace quilvane
