/*
 * Obtains a text by trying the cache file, then the network, then the shipped resource, and keeps
 * the text and its origin in result and source. ExecuteAsync walks that chain for callers that
 * wait; RunAndNotify wraps it for Execute, raises the event and then clears the object. Download
 * publishes its request in www, through which Destroy, AbortDownload and the destructor can stop
 * it. The cache path is fixed in the constructor, so the static settings must be set before an
 * object is made.
 */
#include "data/WWWCached.h"

#include <atomic>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/core/Digest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/platform/HttpClient.h"
#include "engine/task/Routine.h"

namespace Morvane::Utils {

bool WWWCached::EnableLogging = true;
std::string WWWCached::FolderName = "cached";
bool WWWCached::UseSHAName = true;

namespace {

using SystemClock = std::chrono::system_clock;

// File stamps and the system clock may count from different epochs, so a stamp is converted before
// GetCached subtracts it from now.
SystemClock::time_point ToSystem(std::filesystem::file_time_type stamp) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
  // libc++ 14 (the browser build's) has no file_clock::to_sys; its file clock counts from the
  // Unix epoch, as the system clock does.
  return SystemClock::time_point(std::chrono::duration_cast<SystemClock::duration>(stamp.time_since_epoch()));
#else
  return std::chrono::time_point_cast<SystemClock::duration>(std::chrono::file_clock::to_sys(stamp));
#endif
}

std::string UtcText(SystemClock::time_point when) {
  const std::time_t seconds = SystemClock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

// A resource path used as a file name must stay inside the cache folder.
bool StaysInside(const std::filesystem::path& relative) {
  // An empty path is refused too, which sends a document without a shipped copy to the digest
  // name.
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  // Whole components are compared: "a/../b" is refused although it would end up inside, while
  // "a..b" passes.
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

// Failures are thrown for GetCached to log. An empty file is no failure and yields an empty
// string, which GetCached tests for itself.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read the file");
  return text.str();
}

}  // namespace

WWWCached::WWWCached(std::string url, bool enableCached, std::string embeddedResource, bool enableDownload)
    : url(std::move(url)),
      embeddedResource(std::move(embeddedResource)),
      enableCached(enableCached),
      enableDownload(enableDownload) {
  cacheDirectory = engine::Paths::TemporaryCacheDir() / FolderName;
  std::filesystem::path name;
  if (!UseSHAName) {
    name = this->embeddedResource;
    if (!StaysInside(name)) {
      LogWarning("Resource path '" + this->embeddedResource + "' cannot name a cache file; using the URL's digest");
      name.clear();
    }
  }
  // A resource path such as "Definitions/Levels" puts the file in a subfolder, which SaveToCache
  // creates when it writes.
  file = cacheDirectory / (name.empty() ? std::filesystem::path(SHA1(this->url)) : name);
}

WWWCached::~WWWCached() {
  if (www) www->Abort();
}

engine::Task<std::optional<std::string>> WWWCached::ExecuteAsync() {
  source = Source::NONE;
  if (enableCached) {
    result = GetCached();
    if (result) {
      source = Source::CACHE;
      co_return result;
    }
  }
  if (enableDownload) {
    result = co_await Download();
    if (result) {
      source = Source::DOWNLOAD;
      // An empty body gets here as well, but SaveToCache ignores it and an older cache file stays.
      if (enableCached && !DeferCacheWrite) SaveToCache(*result);
      co_return result;
    }
  }
  if (embeddedResource.empty()) co_return std::nullopt;
  Log("Using embedded file");
  std::optional<std::string> shipped = engine::Resources::LoadText(embeddedResource);
  if (!shipped) {
    LogWarning("Embedded file cannot be loaded");
    co_return result;
  }
  result = std::move(shipped);
  source = Source::EMBEDDED;
  co_return result;
}

engine::Task<void> WWWCached::RunAndNotify() {
  co_await ExecuteAsync();
  // Raised even when no source had the document; listeners then find source NONE. They must not
  // delete the object, because Destroy still runs on it.
  OnCompleted.Invoke(*this);
  Destroy();
}

void WWWCached::Execute(const engine::Object* owner) { engine::RunTask(RunAndNotify(), owner); }

bool WWWCached::HasCache() const {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

std::optional<std::string> WWWCached::GetCached() const {
  if (!HasCache()) {
    Log("No cache file found");
    return std::nullopt;
  }
  Log("Cache file exist");
  try {
    const SystemClock::time_point stamp = ToSystem(std::filesystem::last_write_time(file));
    const auto age = SystemClock::now() - stamp;
    const double hours = std::chrono::duration<double, std::ratio<3600>>(age).count();
    std::ostringstream line;
    line << "Cache file create at: " << UtcText(stamp) << ". Age: " << hours << " hours";
    Log(line.str());
    // A file from the future would otherwise never expire.
    if (age < SystemClock::duration::zero() || age > CacheTimeout) {
      // The file stays on disk until a later save replaces it.
      Log("Cached file expired");
      return std::nullopt;
    }
    std::string text = ReadWhole(file);
    if (text.empty()) {
      LogWarning("Cache file '" + file.string() + "' (" + url + ") is empty");
      return std::nullopt;
    }
    return text;
  } catch (const std::exception& error) {
    LogWarning("Error reading to cache file '" + file.string() + "' (" + url + "):\n" + error.what());
    return std::nullopt;
  }
}

void WWWCached::SaveToCache(std::string_view data) const {
  if (data.empty() || file.empty()) return;
  Log("Saving to cache file: " + file.string());
  // Together with the process id, the counter gives each write its own temporary name, such as
  // ".tmp812-0" and then ".tmp812-1", so writers of the same document do not mix their bytes.
  static std::atomic<unsigned> serial{0};
  // Built from the target's own path so that both lie in one folder; a rename across file systems
  // would fail.
  std::filesystem::path temporary = file;
  temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  try {
    std::filesystem::create_directories(file.parent_path());
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      if (!out) throw std::runtime_error("cannot create " + temporary.string());
      out.write(data.data(), static_cast<std::streamsize>(data.size()));
      // Pushes out the buffered bytes, so that a full disk shows in the stream's state before the
      // old file is replaced.
      out.flush();
      if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // The rename is the commit point: readers see the old file or the whole new one.
    std::filesystem::rename(temporary, file);
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now());
  } catch (const std::exception& error) {
    std::error_code ignored;
    // The error code form does not throw when the removal fails, so the warning below is still
    // logged.
    std::filesystem::remove(temporary, ignored);
    LogWarning("Error saving to cache file '" + file.string() + "' (" + url + "):\n" + error.what());
  }
}

void WWWCached::ClearCache() const {
  try {
    if (std::filesystem::exists(file)) std::filesystem::remove(file);
  } catch (const std::exception& error) {
    LogWarning("Error deleting cache file '" + file.string() + "' (" + url + "):\n" + error.what());
  }
}

std::optional<std::filesystem::path> WWWCached::SetCacheAside() const {
  if (!HasCache()) return std::nullopt;
  std::filesystem::path aside = file;
  // += appends to the file name, giving "Levels.rejected"; /= would make it a child path.
  aside += REJECTED_SUFFIX;
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (!ec) return aside;
  // A file that cannot be kept must still not be read again at every start.
  std::error_code removeError;
  // A second error code leaves ec as it was, because the warning below reports why the rename
  // failed.
  std::filesystem::remove(file, removeError);
  LogWarning("Error setting aside cache file '" + file.string() + "' (" + url + "):\n" + ec.message());
  return std::nullopt;
}

// Objects still alive keep their paths, and their next save creates the folder again.
void WWWCached::ClearCacheAll() {
  try {
    const std::filesystem::path folder = engine::Paths::TemporaryCacheDir() / FolderName;
    if (std::filesystem::exists(folder)) std::filesystem::remove_all(folder);
  } catch (const std::exception& error) {
    LogWarning(std::string("Error deleting cache folder\n") + error.what());
  }
}

engine::Task<std::optional<std::string>> WWWCached::Download() {
  auto& client = engine::Engine::Instance().GetSystem<engine::HttpClient>();
  www = client.Get(url, DownloadTimeout);
  Log("Downloading file...");
  // Held here as well, so Destroy forgetting the handle cannot free it under this wait.
  const std::shared_ptr<engine::HttpRequest> request = www;
  // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries twice, which
  // would release the request's count one time too many.
  std::function<bool()> finished = [request] { return request->Done(); };
  engine::WaitAwaiter wait = engine::WaitUntil(std::move(finished));
  co_await wait;
  Log("Downloaded " + url);
  www.reset();
  // A 404 gives nothing, which sends ExecuteAsync to the shipped copy; a 204 with an empty body is
  // still an outcome.
  if (request->NetworkError() || request->ResponseCode() >= 400) {
    LogWarning("Error downloading: " + request->Error());
    co_return std::nullopt;
  }
  std::string body = request->Body();
  if (body.empty()) LogWarning("Download contains empty response");
  co_return body;
}

void WWWCached::Destroy() {
  OnCompleted.Clear();
  result.reset();
  source = Source::NONE;
  if (www) {
    // Dropping www alone would not stop the request, since a waiting Download holds a share of it.
    www->Abort();
    www.reset();
  }
}

void WWWCached::AbortDownload() {
  if (www) www->Abort();
}

std::string WWWCached::SHA1(std::string_view message) { return engine::Digest::Sha1(message); }

void WWWCached::Log(std::string_view text) {
  if (EnableLogging) engine::Log::Info("#WWWCache# " + std::string(text));
}

// The switch silences warnings too: with it off, this class logs nothing about a failed save or
// download.
void WWWCached::LogWarning(std::string_view text) {
  if (EnableLogging) engine::Log::Warning("#WWWCache# " + std::string(text));
}

}  // namespace Morvane::Utils
