#pragma once
// The two small geometry files in the local data folder and how they are read and replaced.
//   "main-window-geometry.json"  {"x":..,"y":..,"width":..,"height":..}  logical pixels (doubles)
//   "quick-memo-position.json"   {"x":..,"y":..}                         physical pixels (int32)
// A file that is missing, unreadable or not such a record reads as nothing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shell/core/app_handle.hpp"

namespace quilvane {

inline constexpr std::string_view kMainGeometryFile = "main-window-geometry.json";
inline constexpr std::string_view kQuickMemoPositionFile = "quick-memo-position.json";
inline constexpr std::string_view kMainGeometryWarning = "[warn] failed to persist main window geometry: ";
inline constexpr std::string_view kQuickMemoPositionWarning = "[warn] failed to persist quick memo position: ";

struct Geometry {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Geometry&) const = default;
};

struct StoredPosition {
  std::int32_t x = 0, y = 0;
  bool operator==(const StoredPosition&) const = default;
};

// x and y finite, width and height finite and greater than zero.
bool is_valid(const Geometry& g);
// A scale factor that is not finite and greater than zero counts as 1.0.
double usable_scale(double scale);

std::optional<Geometry> read_geometry_file(const std::filesystem::path& file);
std::optional<StoredPosition> read_position_file(const std::filesystem::path& file);

// Compact JSON with the keys in the order above; numbers in their shortest exact form (a whole
// number of a Geometry keeps its ".0").
std::string encode(const Geometry& g);
std::string encode(const StoredPosition& p);

// Writes `content` to `name` in the local data folder through its staging file,
// renamed over the old file. A failing step writes `warning`, "step: cause" and a line end to
// standard error.
void persist_staged(shell::AppHandle& app, std::string_view name, std::string_view content, std::string_view warning);

}  // namespace quilvane
