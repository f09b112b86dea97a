#pragma once
// Command-line options of the game binary.

#include <string>
#include <vector>

#include "engine/platform/AppShell.h"
#include "engine/platform/SafeArea.h"

namespace Morvane::Gapdrive {

struct LaunchOptions {
  engine::ShellOptions shell;
  std::string dataDir;
  unsigned int seed = 0;
  bool seeded = false;
  std::string demoDir;     // headless demo: fixed frames with screenshots into this folder
  std::string galleryDir;  // render every template and control into this folder, then exit
  bool debugPanel = false;  // keep the developer panel's commands usable
  bool consent = false;     // open the consent dialog over the first start screen
  bool autopilot = false;   // a driver plays through touches
  std::string statsPath;    // JSON summary of the run, written at exit
  std::string tracePath;    // one JSON line per frame (TraceWriter)
  int stopAfterLevels = 0;  // quit once this many levels are finished; 0: never
  int startLevel = 0;       // start a data folder without a save at this level; 0: as saved
  std::string tablesDir;    // read the definition tables from this folder
  bool watchTables = false; // check and take changes of tablesDir while the game runs
  std::string layoutTourDir;  // headless walk through every screen, kept as pictures and rectangles
  bool safeAreaGiven = false;       // --safe-area: a phone's insets stood in on the desktop
  engine::SafeAreaInsets safeArea;  // in pixels from the top, right, bottom and left edges
};

/// Parses argv. Returns 0 to go on, -1 when --help printed the usage (exit 0), or 2 for a
/// malformed or unknown option (the usage has been printed to standard error).
int ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options);

}  // namespace Morvane::Gapdrive
