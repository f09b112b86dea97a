/*
 * Plays each requested level and seed as its own run of the game binary and turns the statistics
 * left behind into a table, a chart and a summary. Run lists the jobs and lets a pool of threads
 * draw from the list; each thread calls PlayOne, which starts the game through the shell, waits
 * for it and reads its stats.json. The threads share two counters and a lock for the progress
 * line, and the files are written after all threads are joined. A failed run carries a problem
 * text and stays out of table, chart and summary.
 */
#include "tools/ProveCommand.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/PngFile.h"
#include "tools/ProveChart.h"

namespace fs = std::filesystem;

namespace {

// The step and screen of the game's own deterministic runs: a small screen drawn once a second
// costs little, and the game plays the same whatever is drawn.
constexpr double STEP = 0.0166667;
constexpr const char* SIZE = "270x480";
constexpr int RENDER_EVERY = 60;

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and reopens. For example it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::optional<int> Integer(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A file that cannot be opened gives an empty text, which PlayOne then sees as JSON that is not an
// object.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Played {
  ProveCommand::Result result;
  std::string problem;  // the game failed: why
};

Played PlayOne(const ProveCommand::Options& options, int level, int seed) {
  Played played;
  played.result.level = level;
  played.result.seed = seed;
  const fs::path folder = options.out / "runs" / ("level" + std::to_string(level) + "-seed" + std::to_string(seed));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder, ignored);
  // Rounded up so the time asked for is covered: 360 / 0.0166667 is about 21599.96, which makes
  // 21600 frames.
  const long long frames = static_cast<long long>(std::ceil(options.secondsPerLevel / STEP));
  std::ostringstream command;
  command << Quote(options.game.string()) << " --headless --fixed-dt " << STEP << " --seed " << seed << " --size " << SIZE
          << " --render-every " << RENDER_EVERY << " --data-dir " << Quote((folder / "data").string()) << " --level " << level
          << " --autopilot --stop-after-levels 1 --frames " << frames << " --stats " << Quote((folder / "stats.json").string())
          << " >" << Quote((folder / "log.txt").string()) << " 2>&1";
  const int status = std::system(command.str().c_str());
  // A death by signal becomes 128 plus the signal number, as shells report it, so a run that did
  // not exit normally cannot read as 0.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  const auto stats = nlohmann::json::parse(ReadText(folder / "stats.json"), nullptr, false);
  if (code != 0 || !stats.is_object()) {
    played.problem = "level " + std::to_string(level) + " seed " + std::to_string(seed) + ": the game exited with status " +
                     std::to_string(code) + "; its log is " + (folder / "log.txt").string();
    return played;
  }
  ProveCommand::Result& r = played.result;
  // Set before attempts, which depends on it: 4 starts with the level finished are 3 attempts, 4
  // starts without a finish are 4.
  r.finished = stats.value("levels_finished", 0) >= 1;
  r.deaths = stats.value("deaths", 0);
  // Every attempt is a level start; the start of the next level (which saves this one) is not.
  r.attempts = std::max(1, stats.value("levels_started", 1) - (r.finished ? 1 : 0));
  r.seconds = stats.value("frames", 0LL) * STEP;
  r.coins = stats.value("coins", 0);
  // Reached only by a run that worked; a failed one returns earlier and keeps its folder, since
  // its message points at the log there.
  fs::remove_all(folder, ignored);
  return played;
}

}  // namespace

// The text is split at its first dash, so 5--3 reads as 5 and -3 and is refused as below the
// limit, while -3 has an empty first half and is no range. A single number serves as both ends.
std::optional<ProveCommand::Range> ProveCommand::ParseRange(std::string_view text, int lowest, std::string& error) {
  const size_t dash = text.find('-');
  const auto first = Integer(text.substr(0, dash));
  const auto last = dash == std::string_view::npos ? first : Integer(text.substr(dash + 1));
  if (!first || !last) {
    error = "'" + std::string(text) + "' is not a range: write A-B or A with whole numbers, e.g. 1-60";
    return std::nullopt;
  }
  if (*first < lowest || *last < lowest) {
    error = "'" + std::string(text) + "' starts below " + std::to_string(lowest);
    return std::nullopt;
  }
  if (*first > *last) {
    error = "'" + std::string(text) + "' runs backwards: its first number is above its last";
    return std::nullopt;
  }
  return Range{*first, *last};
}

// Follows the Linux link to the running binary, so the working directory does not matter; without
// the link a bare relative name is returned.
fs::path ProveCommand::GameBesideTool() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path("gapdrive") : self.parent_path() / "gapdrive";
}

std::string ProveCommand::Table(const std::vector<Result>& results) {
  std::ostringstream out;
  out << "level\tseed\tfinished\tattempts\tdeaths\tseconds\tcoins\n";
  for (const Result& r : results) {
    out << r.level << '\t' << r.seed << '\t' << (r.finished ? 1 : 0) << '\t' << r.attempts << '\t' << r.deaths << '\t';
    if (r.finished) {
      out << std::fixed << std::setprecision(1) << r.seconds << std::defaultfloat;
    } else {
      out << '-';
    }
    out << '\t' << r.coins << '\n';
  }
  return out.str();
}

int ProveCommand::Run(const Options& options, std::ostream& out, std::ostream& err) {
  if (access(options.game.c_str(), X_OK) != 0) {
    err << "gapdrive-tables: prove: no game binary at " << options.game.string() << " (build it, or name it with --game)\n";
    return 1;
  }
  std::error_code error;
  fs::create_directories(options.out, error);
  if (error || !fs::is_directory(options.out)) {
    err << "gapdrive-tables: prove: cannot make the folder " << options.out.string() << "\n";
    return 1;
  }

  std::vector<std::pair<int, int>> jobs;
  for (int level = options.levels.first; level <= options.levels.last; ++level) {
    for (int seed = options.seeds.first; seed <= options.seeds.last; ++seed) jobs.emplace_back(level, seed);
  }
  // Sized before any thread starts, so each worker writes its own slot without a lock and no slot
  // moves. Slots follow job order, which keeps the table sorted by level and seed whichever run
  // ends first.
  std::vector<Played> played(jobs.size());
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::mutex progress;
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      played[i] = PlayOne(options, jobs[i].first, jobs[i].second);
      const size_t finished = ++done;
      std::lock_guard<std::mutex> lock(progress);
      err << "\rprove: " << finished << " of " << jobs.size() << " played" << std::flush;
    }
  };
  std::vector<std::thread> workers;
  // The upper bound must be at least 1, so there has to be a job. Asking for 16 games at a time
  // with 3 jobs starts 3 threads.
  const int threads = std::clamp(options.jobs, 1, static_cast<int>(jobs.size()));
  for (int i = 0; i < threads; ++i) workers.emplace_back(work);
  for (auto& worker : workers) worker.join();
  err << "\n";
  // This removes the folder only if it is empty, so the folders of failed runs survive.
  fs::remove(options.out / "runs", error);

  std::vector<Result> results;
  int failures = 0;
  for (const Played& p : played) {
    if (!p.problem.empty()) {
      err << "gapdrive-tables: prove: " << p.problem << "\n";
      ++failures;
    } else {
      results.push_back(p.result);
    }
  }
  const fs::path table = options.out / "prove.tsv";
  std::ofstream(table) << Table(results);
  const fs::path chart = options.out / "prove.png";
  const Canvas canvas = ProveChart::Draw(results);
  if (!engine::WritePng(chart.string(), canvas.Pixels(), canvas.Width(), canvas.Height()) || !fs::exists(table)) {
    err << "gapdrive-tables: prove: cannot write " << table.string() << " and " << chart.string() << "\n";
    return 1;
  }

  // Per level: how many seeds finished, the deaths on the way, the time taken.
  out << "level\tfinished\tdeaths\tseconds\n";
  // Failed runs are not counted as seeds: of three, if one failed to run and one of the others
  // finished in 90 s, the line shows 1/2 and 90.0. Deaths are summed over both of those, seconds
  // averaged over finished ones.
  for (int level = options.levels.first; level <= options.levels.last; ++level) {
    int seeds = 0, finished = 0, deaths = 0;
    double seconds = 0.0;
    for (const Result& r : results) {
      if (r.level != level) continue;
      ++seeds;
      deaths += r.deaths;
      if (r.finished) {
        ++finished;
        seconds += r.seconds;
      }
    }
    out << level << '\t' << finished << '/' << seeds << '\t' << deaths << '\t';
    if (finished > 0) {
      out << std::fixed << std::setprecision(1) << seconds / finished << std::defaultfloat;
    } else {
      out << '-';
    }
    out << '\n';
  }
  out << "wrote " << table.string() << " and " << chart.string() << "\n";
  return failures > 0 ? 1 : 0;
}
