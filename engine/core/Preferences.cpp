#include "engine/core/Preferences.h"

// Sections: reading a file · writing a file durably · the folder lock · backups · the store.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr const char* kFileName = "prefs.json";
constexpr const char* kLockName = "prefs.json.lock";
constexpr std::string_view kTempPrefix = "prefs.json.tmp.";
constexpr std::string_view kBackupPrefix = "prefs.json.bak.";

std::string ErrnoText(int error) { return std::strerror(error); }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// --- reading a file ------------------------------------------------------------------------

/// The whole content of `path`, at most `limit` bytes; false with `error` set when it cannot be
/// opened or read, is not a regular file (a link to a device never ends) or holds more.
bool ReadWhole(const fs::path& path, size_t limit, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot be read: " + ErrnoText(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return false;
  }
  text.clear();
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot be read: " + ErrnoText(errno);
      ok = false;
    }
    if (n <= 0) break;
    // The size is checked as the bytes come, not from fstat: the file may grow while it is read.
    if (text.size() + static_cast<size_t>(n) > limit) {
      error = "larger than " + std::to_string(limit) + " bytes";
      ok = false;
      break;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}

/// What the store makes of a file: the values it can hold, and why it could not take the file
/// whole (empty when it could).
struct Reading {
  Json values = Json::object();
  std::string problem;
};

bool IsStorable(const Json& value) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min();
  constexpr int64_t hi = std::numeric_limits<int32_t>::max();
  if (value.is_string()) return true;
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(hi);
  if (value.is_number_integer()) return value.get<int64_t>() >= lo && value.get<int64_t>() <= hi;
  return false;
}

std::string Describe(const Json& value) {
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  if (value.is_boolean()) return "a truth value";
  if (value.is_null()) return "null";
  return value.dump();
}

Reading Interpret(const std::string& text) {
  Reading reading;
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    reading.problem = "not valid JSON";
    return reading;
  }
  if (!parsed.is_object()) {
    reading.problem = "not an object";
    return reading;
  }
  std::string refused;
  for (auto it = parsed.begin(); it != parsed.end(); ++it) {
    if (IsStorable(it.value())) {
      reading.values[it.key()] = std::move(it.value());
    } else {
      refused += (refused.empty() ? "'" : ", '") + it.key() + "' holds " + Describe(it.value());
    }
  }
  if (!refused.empty()) reading.problem = "values that are neither text nor a 32-bit integer: " + refused;
  return reading;
}

/// Reads and interprets `path`; nothing when there is no such file (a dangling link counts as
/// a file, so that it is moved out of the way too).
std::optional<Reading> ReadStore(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
  std::string text;
  std::string error;
  if (!ReadWhole(path, Preferences::MAX_FILE_BYTES, text, error)) {
    Reading unreadable;
    unreadable.problem = error;
    return unreadable;
  }
  return Interpret(text);
}

// --- writing a file durably ----------------------------------------------------------------

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

/// Forces the folder's entries (a finished rename) to permanent storage.
bool SyncFolder(const fs::path& dir, std::string& error) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText(errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) error = ErrnoText(errno);
  ::close(fd);
  return ok;
}

/// Replaces `path` by `text` so that readers, a crash or a power cut see the old or the new
/// file whole. The temporary file has a name of its own, so two writers never share one.
bool ReplaceDurably(const fs::path& path, std::string_view text, std::string& error, int& cause) {
  std::string temp = (path.parent_path() / kTempPrefix).string() + "XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    cause = errno;
    error = "cannot create a temporary file: " + ErrnoText(cause);
    return false;
  }
  auto fail = [&](const std::string& what) {
    cause = errno != 0 ? errno : EIO;
    error = what + ": " + ErrnoText(cause);
    return false;
  };
  errno = 0;
  bool ok = WriteAll(fd, text) || fail("cannot write " + temp);
  // The data must be on disk before the rename makes it the file; otherwise a power cut can
  // leave a renamed but empty file.
  if (ok && ::fsync(fd) != 0) ok = fail("cannot force " + temp + " to disk");
  if (::close(fd) != 0 && ok) ok = fail("cannot close " + temp);
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = fail("cannot rename " + temp);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  std::string folderError;
  if (!SyncFolder(path.parent_path(), folderError)) {
    Log::Warning("Preferences saved to " + path.string() + " but its folder could not be forced to disk (" +
                 folderError + ")");
  }
  return true;
}

// --- the folder lock -----------------------------------------------------------------------

/// The lock this process holds on the data folder for its whole life (Preferences::HoldFolderLock).
struct LifeLock {
  int fd = -1;
  fs::path dir;
  bool exclusive = false;
};

LifeLock& TheLifeLock() {
  static LifeLock lock;
  return lock;
}

/// True when this process holds `dir` for its life. Locks of one process on one file through
/// two descriptors exclude each other, so a held folder must not be locked again.
bool HeldForLife(const fs::path& dir) {
  const LifeLock& life = TheLifeLock();
  if (life.fd < 0) return false;
  std::error_code ec;
  return fs::equivalent(life.dir, dir, ec);
}

/// The data folder's write lock, held while this object lives. A lock held by another process
/// is waited for up to `wait`. It is a kernel lock, so it goes with a process that dies.
class FolderLock {
 public:
  FolderLock(const fs::path& dir, std::chrono::milliseconds wait) {
    if (HeldForLife(dir)) {
      held_ = true;
      exclusive_ = TheLifeLock().exclusive;
      return;
    }
    const fs::path lockPath = dir / kLockName;
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      openErrno_ = errno;
      error_ = "cannot open the lock file " + lockPath.string() + ": " + ErrnoText(openErrno_);
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = exclusive_ = true;
        return;
      }
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {
        // A file system without locks: writers still never share a temporary file, so the
        // save goes on, only without clearing what other writers left behind.
        held_ = true;
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    error_ = "another copy of the game is using this data folder (" + lockPath.string() + " stayed locked for " +
             std::to_string(wait.count()) + " ms)";
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// True when this process may write.
  bool Held() const { return held_; }
  /// True when no other process can hold the lock at the same time.
  bool Exclusive() const { return exclusive_; }
  /// Why the lock is not held.
  const std::string& Error() const { return error_; }
  /// The system's error when the lock file could not even be opened (the folder cannot be
  /// written); 0 when another process holds the lock.
  int OpenErrno() const { return openErrno_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  bool exclusive_ = false;
  int openErrno_ = 0;
  std::string error_;
};

/// Removes temporary files of writers that died mid-write. Only safe under an exclusive lock,
/// since every live writer makes its temporary file while holding it.
void RemoveStaleTemporaries(const fs::path& dir) {
  std::error_code ec;
  std::vector<fs::path> stale;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (StartsWith(it->path().filename().string(), kTempPrefix)) stale.push_back(it->path());
  }
  for (const fs::path& file : stale) fs::remove(file, ec);
}

// --- backups -------------------------------------------------------------------------------

/// Numbers N of the "prefs.json.bak.N" files in `dir`, ascending.
std::vector<long> BackupNumbers(const fs::path& dir) {
  std::vector<long> numbers;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!StartsWith(name, kBackupPrefix)) continue;
    const char* first = name.data() + kBackupPrefix.size();
    const char* last = name.data() + name.size();
    long number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error == std::errc() && end == last && first != last && number > 0) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

fs::path BackupPath(const fs::path& dir, long number) {
  return dir / (std::string(kBackupPrefix) + std::to_string(number));
}

/// Moves `path` aside as the next numbered backup and deletes the oldest beyond BACKUPS_KEPT.
/// Existing backups are never renamed, so a failure cannot cost one. Nothing, with `error`
/// set, when the file could not be moved; it then stays where it is.
std::optional<fs::path> KeepAside(const fs::path& path, std::string& error) {
  const fs::path dir = path.parent_path();
  std::vector<long> numbers = BackupNumbers(dir);
  const long next = numbers.empty() ? 1 : numbers.back() + 1;
  const fs::path backup = BackupPath(dir, next);
  if (::rename(path.c_str(), backup.c_str()) != 0) {
    error = ErrnoText(errno);
    return std::nullopt;
  }
  std::string ignored;
  SyncFolder(dir, ignored);
  numbers.push_back(next);
  std::error_code ec;
  for (size_t i = 0; i + Preferences::BACKUPS_KEPT < numbers.size(); ++i) fs::remove(BackupPath(dir, numbers[i]), ec);
  return backup;
}

// --- the store -----------------------------------------------------------------------------

struct Store {
  bool loaded = false;
  Json values = Json::object();
  /// Why the file on disk was not taken whole, while it still waits to be moved aside; empty
  /// otherwise. While set, Save() must not write over the file.
  std::string notTakenWhy;
  std::chrono::milliseconds lockWait = Preferences::DEFAULT_LOCK_WAIT;
  std::function<void()> afterSave;
  /// Why the last Save() wrote nothing, in a player's words; empty after a save that wrote.
  std::string lastSaveError;
};

Store& TheStore() {
  static Store store;
  return store;
}

fs::path FilePath() { return Paths::DataDir() / kFileName; }

/// Moves the file the store could not take whole out of the way, logging the outcome. True
/// when it is out of the way (also when someone else already moved it).
bool MoveNotTakenAside(const fs::path& path, Store& store, const FolderLock& lock) {
  const std::string head = "Preferences file " + path.string() + " could not be read whole (" + store.notTakenWhy + ")";
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    store.notTakenWhy.clear();
    return true;
  }
  std::string error = lock.Error();
  if (lock.Held()) {
    if (auto backup = KeepAside(path, error)) {
      Log::Error(head + "; kept as " + backup->string() +
                 (store.values.empty() ? " and starting empty" : " and keeping the values it could read"));
      store.notTakenWhy.clear();
      return true;
    }
  }
  Log::Error(head + " and could not be kept aside (" + error + "); it stays in place and is not overwritten");
  return false;
}

Json& Values() {
  Store& store = TheStore();
  if (store.loaded) return store.values;
  store.loaded = true;
  store.values = Json::object();
  store.notTakenWhy.clear();
  const fs::path path = FilePath();
  std::optional<Reading> reading = ReadStore(path);
  if (reading && !reading->problem.empty()) {
    // Another copy of the game may be replacing the file right now; decide again under the
    // lock so that a fresh file is never the one moved aside.
    FolderLock lock(path.parent_path(), store.lockWait);
    if (lock.Held()) reading = ReadStore(path);
    if (reading) {
      store.values = std::move(reading->values);
      store.notTakenWhy = std::move(reading->problem);
    }
    if (!store.notTakenWhy.empty()) MoveNotTakenAside(path, store, lock);
    return store.values;
  }
  if (reading) store.values = std::move(reading->values);
  return store.values;
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  auto& v = Values();
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_string()) return std::string(defaultValue);
  return it->get<std::string>();
}

void Preferences::SetString(std::string_view key, std::string_view value) { Values()[std::string(key)] = std::string(value); }

int Preferences::GetInt(std::string_view key, int defaultValue) {
  auto& v = Values();
  auto it = v.find(std::string(key));
  if (it == v.end() || !it->is_number_integer()) return defaultValue;
  return it->get<int>();
}

void Preferences::SetInt(std::string_view key, int value) { Values()[std::string(key)] = value; }

bool Preferences::HasKey(std::string_view key) { return Values().contains(std::string(key)); }

void Preferences::DeleteKey(std::string_view key) { Values().erase(std::string(key)); }

void Preferences::DeleteAll() { Values() = Json::object(); }

bool Preferences::Save() {
  Store& store = TheStore();
  // Loaded before the lock is taken: a first load may take the lock itself, and two locks of
  // one process on one file exclude each other.
  const Json& values = Values();
  const fs::path path = FilePath();
  auto refuse = [&store](const std::string& logLine, std::string reason) {
    Log::Error(logLine);
    store.lastSaveError = std::move(reason);
    return false;
  };
  FolderLock lock(path.parent_path(), store.lockWait);
  if (!lock.Held()) {
    return refuse("Preferences not saved to " + path.string() + ": " + lock.Error(),
                  lock.OpenErrno() != 0 ? ErrnoText(lock.OpenErrno()) : "another copy of the game is using the data folder");
  }
  if (!store.notTakenWhy.empty() && !MoveNotTakenAside(path, store, lock)) {
    return refuse("Preferences not saved to " + path.string() + ": the file there could not be kept aside",
                  "the damaged file in the data folder cannot be moved aside");
  }
  const std::string text = values.dump(1, '\t');
  // A file above the limit would be moved aside as damaged at the next start.
  if (text.size() > MAX_FILE_BYTES) {
    return refuse("Preferences not saved to " + path.string() + ": " + std::to_string(text.size()) +
                      " bytes, more than the " + std::to_string(MAX_FILE_BYTES) + " a file may hold",
                  "the saved data is too large");
  }
  if (lock.Exclusive()) RemoveStaleTemporaries(path.parent_path());
  std::string error;
  int cause = 0;
  if (!ReplaceDurably(path, text, error, cause)) {
    return refuse("Preferences could not be saved to " + path.string() + " (" + error + ")", ErrnoText(cause));
  }
  store.lastSaveError.clear();
  if (store.afterSave) store.afterSave();
  return true;
}

const std::string& Preferences::LastSaveError() { return TheStore().lastSaveError; }

bool Preferences::HoldFolderLock(std::string& error) {
  LifeLock& life = TheLifeLock();
  const fs::path dir = Paths::DataDir();
  if (HeldForLife(dir)) return true;
  ReleaseFolderLock();
  const fs::path lockPath = dir / kLockName;
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A read-only folder still keeps a second copy out when an earlier run left the lock file:
  // a lock needs no write access.
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A folder where not even the lock file can be made cannot be saved to either; the saves
    // say so to the player. Starting is still better than refusing to play.
    Log::Warning("The data folder " + dir.string() + " cannot be locked (" + ErrnoText(errno) + ")");
    return true;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      ::close(fd);
      error = "The data folder " + dir.string() + " is in use by another copy of the game";
      return false;
    }
    // A file system without locks: held, but without the exclusion.
    life.fd = fd;
    life.dir = dir;
    life.exclusive = false;
    return true;
  }
  life.fd = fd;
  life.dir = dir;
  life.exclusive = true;
  return true;
}

void Preferences::ReleaseFolderLock() {
  LifeLock& life = TheLifeLock();
  if (life.fd >= 0) ::close(life.fd);
  life = LifeLock();
}

void Preferences::Reload() {
  Store& store = TheStore();
  store.loaded = false;
  store.values = Json::object();
  store.notTakenWhy.clear();
}

void Preferences::SetLockWait(std::chrono::milliseconds wait) { TheStore().lockWait = wait; }

void Preferences::SetAfterSave(std::function<void()> hook) { TheStore().afterSave = std::move(hook); }

}  // namespace engine
