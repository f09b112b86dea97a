// Every screen of the game at every window shape a player may have: phones of several aspect
// ratios, desktop windows in portrait and landscape, and a phone with a notch and a home
// indicator. The layout tour keeps each screen's picture in out/e2e/layout/ and its buttons' and
// labels' screen rectangles, which must lie on the screen (inside the safe area where there is
// one), must not cover each other, and must hold their text.

#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <cstdio>

#include "tests/e2e/GameRun.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
using testing_support::ShellQuote;
using testing_support::TempDir;

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  static Box Of(const json& rect) {
    const float x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    return {x, y, x + w, y + h};
  }
  // Touching edges are not an overlap; a pixel of rounding is forgiven.
  bool Overlaps(const Box& o) const { return x0 < o.x1 - 1 && o.x0 < x1 - 1 && y0 < o.y1 - 1 && o.y0 < y1 - 1; }
  bool Inside(const Box& o) const { return x0 >= o.x0 - 1 && y0 >= o.y0 - 1 && x1 <= o.x1 + 1 && y1 <= o.y1 + 1; }
};

std::string Describe(const json& item) { return item["name"].get<std::string>() + " " + item["rect"].dump(); }

struct Window {
  std::string size;
  std::string safeArea;  // T,R,B,L in pixels; empty for none
  std::string Name() const { return safeArea.empty() ? size : size + "_notch"; }
};

// Phones (9:16, 19.5:9, 20:9 and a very narrow one), a tall desktop window, landscape windows
// up to 3.2:1, and a phone with a notch and a home indicator (390 x 844 points at 3x).
const std::vector<Window> WINDOWS = {
    {"540x960", ""},  {"390x844", ""},   {"360x800", ""},  {"1080x2400", ""}, {"1080x1920", ""},    {"720x1280", ""},
    {"300x900", ""},  {"320x1400", ""},  {"1280x720", ""}, {"1024x768", ""},  {"1920x600", ""},
    {"1170x2532", "141,0,102,0"},
};

// What each screen must let a player press (the last part of the button's node path).
const std::map<std::string, std::vector<std::string>> MUST_PRESS = {
    {"start", {"Settings", "CarCollection", "RemoveAds"}},
    {"settings", {"Close"}},
    {"shop", {"Exit"}},
    {"consent", {"OptIn", "OptOut", "PrivacyPolicy", "TermsOfService"}},
    {"debug", {"ResetData", "Reload", "Add1000Coins", "Consent", "Skip1", "Skip10", "Return1", "Return10"}},
    {"hud", {"Pause"}},
    {"pause", {"Audio"}},
    {"levelend", {"Claim"}},
    {"gameover", {"Skip", "Restart"}},
};

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

struct TourResult {
  Window window;
  testing_support::ProcessResult process;
  std::filesystem::path dir;
};

// The tours check the layout; leaks are the other end-to-end tests' to find. Under load, the
// sanitizer's leak check at exit sometimes crashes in its own thread tracer among the graphics
// driver's threads, and that would fail a tour whose every picture was right. Set before any
// tour thread starts.
[[maybe_unused]] const bool noLeakCheckInTours = setenv("ASAN_OPTIONS", "detect_leaks=0", 1) == 0;

TourResult Tour(const TempDir& data, const Window& window, const std::string& tag, const std::string& extra) {
  TourResult result{window, {}, e2e::ShotsDir() / "layout" / (window.Name() + tag)};
  std::error_code ignored;
  std::filesystem::remove_all(result.dir, ignored);
  std::string args = "--seed 1 --size " + window.size + " --data-dir " + ShellQuote((data.Path() / (window.Name() + tag)).string()) +
                     " --layout-tour " + ShellQuote(result.dir.string());
  if (!window.safeArea.empty()) args += " --safe-area " + window.safeArea;
  result.process = testing_support::RunProcess(GAPDRIVE_EXE, args + extra);
  return result;
}

// The frame the interface must keep to: the screen less the safe-area insets.
Box SafeBox(const Window& window, const json& screen) {
  Box box{0, 0, screen[0].get<float>(), screen[1].get<float>()};
  if (window.safeArea.empty()) return box;
  float t = 0, r = 0, b = 0, l = 0;
  std::sscanf(window.safeArea.c_str(), "%f,%f,%f,%f", &t, &r, &b, &l);
  return {l, b, box.x1 - r, box.y1 - t};
}

// Full-screen press areas (a dialog's blocker) are not buttons a player aims at.
void CheckScreen(const Window& window, const std::string& screen, const json& dump,
                 const std::map<std::string, std::vector<std::string>>& alsoPress) {
  SCOPED_TRACE(window.Name() + " " + screen);
  const Box safe = SafeBox(window, dump["screen"]);
  std::vector<json> pressable;
  for (const json& button : dump["buttons"]) {
    if (!button["pressable"].get<bool>()) continue;
    pressable.push_back(button);
    EXPECT_TRUE(Box::Of(button["rect"]).Inside(safe)) << "off the screen: " << Describe(button);
  }
  for (size_t i = 0; i < pressable.size(); ++i) {
    for (size_t j = i + 1; j < pressable.size(); ++j) {
      EXPECT_FALSE(Box::Of(pressable[i]["rect"]).Overlaps(Box::Of(pressable[j]["rect"])))
          << Describe(pressable[i]) << " covers " << Describe(pressable[j]);
    }
  }
  std::vector<std::string> must;
  for (const auto* table : {&MUST_PRESS, &alsoPress}) {
    if (auto found = table->find(screen); found != table->end()) must.insert(must.end(), found->second.begin(), found->second.end());
  }
  {
    for (const std::string& name : must) {
      const bool found = std::any_of(pressable.begin(), pressable.end(),
                                     [&](const json& b) { return LastPart(b["name"]) == name; });
      EXPECT_TRUE(found) << name << " cannot be pressed";
    }
  }
  for (const json& text : dump["texts"]) {
    const Box box = Box::Of(text["rect"]);
    const std::string what = Describe(text) + " '" + text["text"].get<std::string>() + "'";
    EXPECT_TRUE(box.Inside(safe)) << "text box off the screen: " << what;
    EXPECT_LE(text["ink"][0].get<float>(), box.x1 - box.x0 + 1.5f) << "text wider than its box: " << what;
    EXPECT_LE(text["ink"][1].get<float>(), box.y1 - box.y0 + 1.5f) << "text higher than its box: " << what;
  }
}

void CheckTour(const TourResult& tour, const std::vector<std::string>& screens,
               const std::map<std::string, std::vector<std::string>>& alsoPress = {}) {
  SCOPED_TRACE(tour.window.Name());
  ASSERT_EQ(tour.process.exitCode, 0) << tour.process.output;
  for (const std::string& screen : screens) {
    ASSERT_TRUE(std::filesystem::exists(tour.dir / (screen + ".png"))) << screen;
    std::ifstream in(tour.dir / (screen + ".json"));
    const json dump = json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << screen;
    CheckScreen(tour.window, screen, dump, alsoPress);
  }
}

const std::vector<std::string> SCREENS = {"loading", "start",  "settings", "shop",     "consent",  "debug",
                                          "hud",     "pause",  "finish",   "levelend", "gameover"};

// The tours run side by side: each is one short headless run that draws only its pictures.
std::vector<TourResult> TourAll(const TempDir& data, const std::vector<Window>& windows, const std::string& tag,
                                const std::string& extra) {
  // A few at a time, so a machine with few cores is not swamped.
  constexpr size_t AT_ONCE = 4;
  std::vector<TourResult> results;
  for (size_t first = 0; first < windows.size(); first += AT_ONCE) {
    std::vector<std::future<TourResult>> runs;
    for (size_t i = first; i < std::min(windows.size(), first + AT_ONCE); ++i) {
      runs.push_back(std::async(std::launch::async, Tour, std::cref(data), windows[i], tag, extra));
    }
    for (auto& run : runs) results.push_back(run.get());
  }
  return results;
}

TEST(LayoutTest, EveryScreenFitsEveryWindow) {
  TempDir data;
  for (const TourResult& tour : TourAll(data, WINDOWS, "", "")) CheckTour(tour, SCREENS);
}

// Levels and coins have no upper bound: the level discs, the coin boxes and the transition's
// number shrink their text rather than spill out.
TEST(LayoutTest, LongNumbersStayInTheirBoxes) {
  TempDir data;
  const std::vector<Window> windows = {{"540x960", ""}, {"1080x2400", ""}, {"1280x720", ""}};
  for (const Window& window : windows) {
    // The preference file holds the save game as JSON text under its key.
    data.Write(window.Name() + "_long/prefs.json", json{{"save", json{{"level", 12345}, {"coins", 123456789}}.dump()}}.dump());
  }
  // With coins to spend, buying is open too.
  for (const TourResult& tour : TourAll(data, windows, "_long", "")) CheckTour(tour, SCREENS, {{"shop", {"Buy"}}});
}

}  // namespace
