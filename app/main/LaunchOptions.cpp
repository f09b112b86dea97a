/*
 * Turns the command line into LaunchOptions. Each option is registered with a handler that writes
 * straight into the options; a handler that takes a value returns a problem text, empty when the
 * value is accepted. Parsing starts once everything is registered, and the checks that involve two
 * options follow it, so their order on the command line does not matter. Errors go to standard
 * error with the usage, and main acts on the returned status before it touches the data folder.
 */
#include "app/main/LaunchOptions.h"

#include <cstdio>

#include "engine/core/CommandLine.h"

namespace Morvane::Gapdrive {

namespace {
#if defined(__EMSCRIPTEN__)
// Lets --render-every through without --headless in a browser build.
constexpr bool kFramesSkipUnseen = true;
#else
constexpr bool kFramesSkipUnseen = false;
#endif
}  // namespace

// The handlers write as they run, so options may be partly filled when the result is not 0; main
// leaves without using them then.
int ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options) {
  engine::CommandLine cli("gapdrive", "Gapdrive: drive up the city road through traffic.");
  auto& shell = options.shell;
  cli.AddFlag("--headless", "run without a display (offscreen rendering)", [&] { shell.window.headless = true; });
  // 0 is a valid count; a negative value is what main's demo setup takes as no count given.
  cli.AddOption("--frames", "N", "stop after N frames", [&](std::string_view v) {
    return engine::CommandLine::ParseInt(v, 0, 100000000, shell.frames);
  });
  // The lower bound keeps the step above 0, because main reads 0 or less as no fixed step.
  cli.AddOption("--fixed-dt", "S", "advance every frame by S seconds (deterministic runs)", [&](std::string_view v) {
    return engine::CommandLine::ParseFloat(v, 1e-6, 1.0, shell.fixedDeltaTime);
  });
  cli.AddOption("--seed", "N", "seed the random generator", [&](std::string_view v) {
    long long seed = 0;
    // Parsed as long long because the upper limit, 4294967295, is the largest 32-bit unsigned
    // value and does not fit a 32-bit int.
    std::string problem = engine::CommandLine::ParseInt(v, 0, 4294967295ll, seed);
    options.seed = static_cast<unsigned int>(seed);
    // A flag of its own, since 0 is a valid seed; without it main draws a random one.
    options.seeded = true;
    return problem;
  });
  cli.AddOption("--input", "FILE", "scripted input: lines 'FRAME down|move|up X Y', 'FRAME key escape' or 'FRAME pause|resume'",
                [&](std::string_view v) {
                  std::string error;
                  // The text decides here: whatever Load leaves in error goes back as the problem.
                  shell.input.Load(std::string(v), error);
                  return error;
                });
  cli.AddFlag("--autopilot", "a driver plays the game through touches, as a player would", [&] { options.autopilot = true; });
  cli.AddOption("--stats", "FILE", "write a JSON summary of the run (levels, deaths, coins, update timings) at exit",
                [&](std::string_view v) {
                  options.statsPath = std::string(v);
                  return v.empty() ? std::string("expected a file name") : std::string();
                });
  cli.AddOption("--trace", "FILE", "write one JSON line per frame: frame, state, level, x, speed, distance, coins, run_coins",
                [&](std::string_view v) {
                  options.tracePath = std::string(v);
                  return v.empty() ? std::string("expected a file name") : std::string();
                });
  cli.AddOption("--record", "FILE", "write every touch of the run to FILE in the --input format", [&](std::string_view v) {
    shell.recordPath = std::string(v);
    return v.empty() ? std::string("expected a file name") : std::string();
  });
  cli.AddOption("--render-every", "N", "headless only: draw one frame in N (and every screenshot frame); the game runs the same",
                [&](std::string_view v) { return engine::CommandLine::ParseInt(v, 1, 1000000, shell.renderEvery); });
  // At least 1, because 0 in stopAfterLevels means the run has no level limit.
  cli.AddOption("--stop-after-levels", "N", "quit once N levels are finished and the next level's start has saved them",
                [&](std::string_view v) {
                  long long levels = 0;
                  std::string problem = engine::CommandLine::ParseInt(v, 1, 100000000, levels);
                  options.stopAfterLevels = static_cast<int>(levels);
                  return problem;
                });
  cli.AddOption("--level", "N", "start at level N; only with a --data-dir that holds no save game yet", [&](std::string_view v) {
    long long level = 0;
    std::string problem = engine::CommandLine::ParseInt(v, 1, 1000000, level);
    options.startLevel = static_cast<int>(level);
    return problem;
  });
  cli.AddOption("--screenshot", "FRAME:PATH", "save frame FRAME as a PNG file (repeatable)", [&](std::string_view v) {
    // Split at the first colon, so the path may hold more of them: "120:C:/a.png" gives frame 120
    // and path "C:/a.png". "120:" is refused for its empty path. Each accepted use adds one more
    // picture to the list.
    size_t colon = v.find(':');
    if (colon == std::string_view::npos || colon + 1 >= v.size()) return std::string("expected FRAME:PATH");
    long long frame = 0;
    std::string problem = engine::CommandLine::ParseInt(v.substr(0, colon), 0, 100000000, frame);
    if (problem.empty()) shell.screenshots.emplace_back(frame, std::string(v.substr(colon + 1)));
    return problem;
  });
  cli.AddOption("--data-dir", "DIR", "keep preferences, save game and cache in DIR", [&](std::string_view v) {
    options.dataDir = std::string(v);
    return std::string();
  });
  cli.AddOption("--size", "WxH", "window size in pixels (default 540x960)", [&](std::string_view v) {
    size_t x = v.find('x');
    if (x == std::string_view::npos) return std::string("expected WxH, e.g. 540x960");
    long long w = 0, h = 0;
    // "540x960" splits at index 3 into 540 and 960. The height is parsed only when the width was
    // accepted, so the first problem is the one reported.
    std::string problem = engine::CommandLine::ParseInt(v.substr(0, x), 16, 8192, w);
    if (problem.empty()) problem = engine::CommandLine::ParseInt(v.substr(x + 1), 16, 8192, h);
    shell.window.width = static_cast<int>(w);
    shell.window.height = static_cast<int>(h);
    return problem;
  });
  cli.AddOption("--demo", "DIR", "headless demo: the autopilot plays a while and screenshots go into DIR", [&](std::string_view v) {
    // Only the folder is kept here; main switches the demo to headless and autopilot after
    // parsing.
    options.demoDir = std::string(v);
    return std::string();
  });
  cli.AddOption("--gallery", "DIR", "render every template, sprite and sound into DIR, then exit", [&](std::string_view v) {
    options.galleryDir = std::string(v);
    return std::string();
  });
  cli.AddOption("--tables", "DIR", "read the definition tables from the files in DIR (named like the tables)",
                [&](std::string_view v) {
                  options.tablesDir = std::string(v);
                  return std::string();
                });
  cli.AddFlag("--watch-tables", "with --tables: check changed tables while the game runs and play them from the next level start",
              [&] { options.watchTables = true; });
  cli.AddOption("--layout-tour", "DIR", "headless: open every screen in turn and keep each as DIR/NAME.png and its buttons' "
                "and labels' screen rectangles as DIR/NAME.json, then exit", [&](std::string_view v) {
                  options.layoutTourDir = std::string(v);
                  // Set while parsing, so the --render-every check below already sees a headless
                  // run.
                  shell.window.headless = true;
                  return v.empty() ? std::string("expected a folder") : std::string();
                });
  cli.AddOption("--safe-area", "T,R,B,L", "keep the interface this many pixels clear of the top, right, bottom and left "
                "edges, as a phone's notch and home indicator ask", [&](std::string_view v) {
                  // main overrides the insets on this flag alone, so insets of 0 count as given
                  // too.
                  options.safeAreaGiven = true;
                  return engine::ParseSafeAreaInsets(v, options.safeArea);
                });
  cli.AddFlag("--debug-panel", "keep the developer panel's commands shown and usable", [&] { options.debugPanel = true; });
  cli.AddFlag("--consent", "open the consent dialog over the first start screen", [&] { options.consent = true; });

  if (!cli.Parse(argc, argv)) {
    std::fprintf(stderr, "gapdrive: %s\n\n%s", cli.Error().c_str(), cli.Usage().c_str());
    return 2;
  }
  // Asked before the checks of combinations: "--help --level 5" prints the usage and returns -1
  // instead of failing for the absent --data-dir.
  if (cli.HelpRequested()) {
    std::printf("%s", cli.Usage().c_str());
    return -1;
  }
  // Checked after parsing, so --watch-tables may stand before --tables. An empty DIR counts as not
  // given.
  if (options.watchTables && options.tablesDir.empty()) {
    std::fprintf(stderr, "gapdrive: --watch-tables needs --tables DIR\n\n%s", cli.Usage().c_str());
    return 2;
  }
  // A window shows every frame it is given, so skipping frames makes sense only offscreen; a
  // browser page shows one picture per animation frame and runs the skipped ones in between.
  if (shell.renderEvery > 1 && !shell.window.headless && options.demoDir.empty() && !kFramesSkipUnseen) {
    // A demo passes the condition by its folder, because main makes it headless only after this
    // function has returned.
    std::fprintf(stderr, "gapdrive: --render-every needs --headless\n\n%s", cli.Usage().c_str());
    return 2;
  }
  // A player's own folder is the default one: a designer's start level must never land there.
  if (options.startLevel > 0 && options.dataDir.empty()) {
    // "--level 5" alone ends here with 2. Whether the given folder already holds a save game is
    // not looked at here; main seeds the level later, once it holds the folder's lock.
    std::fprintf(stderr, "gapdrive: --level needs a --data-dir of its own\n\n%s", cli.Usage().c_str());
    return 2;
  }
  return 0;
}

}  // namespace Morvane::Gapdrive
