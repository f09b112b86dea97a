#pragma once
// The text of one named document from the first source that has it: a fresh copy in the
// on-device cache folder, a download, or the copy shipped as a text resource. Successful
// downloads are written back to the cache so later starts can do without the network for a
// day. One object serves one document and one request.
//
//   Morvane::Utils::WWWCached fetch(url, true, "Definitions/Levels", false);
//   std::optional<std::string> text = co_await fetch.ExecuteAsync();

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/HttpRequest.h"
#include "engine/task/Task.h"

namespace Morvane::Utils {

class WWWCached;

/// Event with the fetch that completed.
using WWWCachedEvent = engine::Event<WWWCached&>;

class WWWCached {
 public:
  /// Where the last fetch found its text.
  enum class Source { NONE, CACHE, DOWNLOAD, EMBEDDED };

  /// Suffix of a cache file that was set aside because its text was unusable.
  static constexpr std::string_view REJECTED_SUFFIX = ".rejected";

  /// When false, Log and LogWarning print nothing.
  static bool EnableLogging;
  /// Name of the cache folder inside the temporary-cache directory.
  static std::string FolderName;
  /// Cache files are named after the SHA-1 of the URL (true) or the embedded resource path.
  static bool UseSHAName;

  /// Stores the arguments and derives the cache file from the static settings as they stand
  /// now. `embeddedResource` empty means there is no shipped copy.
  WWWCached(std::string url, bool enableCached, std::string embeddedResource, bool enableDownload);
  ~WWWCached();
  WWWCached(const WWWCached&) = delete;
  WWWCached& operator=(const WWWCached&) = delete;

  /// Raised by Execute once the text was obtained. Read Result during the event.
  WWWCachedEvent OnCompleted;
  /// Greatest age at which a cache file is still used (an equal age counts as fresh).
  std::chrono::seconds CacheTimeout = std::chrono::hours(24);
  /// Time limit of the download in whole seconds.
  int DownloadTimeout = 15;
  /// When set, a download is not written to the cache by ExecuteAsync: the caller writes it
  /// with SaveToCache once it has judged the text (a table that must fit its set first).
  bool DeferCacheWrite = false;

  /// The text obtained by the last fetch, or nothing.
  const std::optional<std::string>& Result() const { return result; }
  /// Where Result came from; NONE before a fetch, when no source had the document and after
  /// Destroy.
  Source ResultSource() const { return source; }
  const std::string& Url() const { return url; }
  const std::string& EmbeddedResource() const { return embeddedResource; }
  /// Full path of the cache folder and of this document's cache file.
  const std::filesystem::path& CacheDirectory() const { return cacheDirectory; }
  const std::filesystem::path& File() const { return file; }

  /// Fresh cache file, else (when enabled) the download, else the shipped resource. A download
  /// that yields a text (also an empty one) is the outcome and, with the cache enabled, is
  /// written to it; the shipped text never is. Stores and yields the outcome; nothing when no
  /// source has the document. Missing sources only log. This object must outlive the task.
  engine::Task<std::optional<std::string>> ExecuteAsync();
  /// Runs ExecuteAsync detached, then raises OnCompleted and calls Destroy. The object must
  /// outlive the run (or `owner`, when given, must go first, which drops the run).
  void Execute(const engine::Object* owner = nullptr);

  /// Whether the cache file exists.
  bool HasCache() const;
  /// The cache file's text when it exists, is not older than CacheTimeout and is not empty. A
  /// file stamped later than now (a clock set back, a copied file) counts as expired.
  std::optional<std::string> GetCached() const;
  /// Writes `data` to the cache file (creating its folder) and stamps it with the current
  /// time. Atomic: a crash leaves the old file or the new one, never a part. Empty data or an
  /// empty file name does nothing; an error is logged, not raised.
  void SaveToCache(std::string_view data) const;
  /// Deletes this document's cache file if it exists.
  void ClearCache() const;
  /// Moves the cache file to File() + REJECTED_SUFFIX (replacing an older one), so that later
  /// fetches skip it while it stays for inspection; deletes it when it cannot be moved. Returns
  /// the path it was moved to; nothing when there was no file or it could not be moved (an
  /// error is logged). Either way no cache file is left unless it could not be removed at all.
  std::optional<std::filesystem::path> SetCacheAside() const;
  /// Downloads the URL within DownloadTimeout seconds. Yields the body (possibly empty), or
  /// nothing after a network error or a status of 400 and above.
  engine::Task<std::optional<std::string>> Download();
  /// Removes every listener of OnCompleted, clears Result and aborts a download in flight.
  void Destroy();
  /// Stops a download in flight as a network error, so the fetch goes on to the shipped copy;
  /// nothing else changes. Does nothing without one.
  void AbortDownload();

  /// 40 lower-case hexadecimal digits of the SHA-1 of `message`'s bytes.
  static std::string SHA1(std::string_view message);
  /// Deletes the cache folder with everything in it, if it exists.
  static void ClearCacheAll();
  /// Logs "#WWWCache# " + text as information / a warning, when EnableLogging is set.
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);

 private:
  engine::Task<void> RunAndNotify();

  std::optional<std::string> result;
  Source source = Source::NONE;
  std::shared_ptr<engine::HttpRequest> www;
  std::string url;
  std::string embeddedResource;
  std::filesystem::path cacheDirectory;
  std::filesystem::path file;
  bool enableCached;
  bool enableDownload;
};

}  // namespace Morvane::Utils
