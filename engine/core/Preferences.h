#pragma once
// The key-value preference store: string and integer values under string keys, kept in
// "prefs.json" in the data folder.
//
// Writing: Save() takes the folder's lock file "prefs.json.lock" (waiting a moment for another
// copy of the game that is writing; not at all when this process holds the folder for its life,
// see HoldFolderLock), writes a temporary file of its own name, forces it to disk,
// renames it over "prefs.json" and forces the folder to disk. A crash, a power cut or a second
// writer therefore leaves the old or the new file whole, never an empty or mixed one.
//
// Reading: a file the store cannot take whole (not JSON, not an object, or holding a value that
// is neither text nor a 32-bit integer) is moved aside as "prefs.json.bak.N" (N one above the
// newest backup; the newest BACKUPS_KEPT are kept) and logged; the store keeps the values it
// could read. When the file cannot be moved aside it stays in place and Save() refuses to
// write over it until it can.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  /// Number of "prefs.json.bak.N" files kept; older ones are deleted when a new one is made.
  static constexpr int BACKUPS_KEPT = 5;
  /// How long Save() waits for another process that holds the folder's lock.
  static constexpr std::chrono::milliseconds DEFAULT_LOCK_WAIT{2000};
  /// Largest file the store reads or writes. The store holds a few settings and one save game
  /// of a few hundred bytes; anything near this is damage, and reading it whole would stall.
  static constexpr size_t MAX_FILE_BYTES = 4u * 1024u * 1024u;

  /// The text under `key`, or `defaultValue` when the key is absent or holds an integer.
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  /// The integer under `key`, or `defaultValue` when the key is absent or holds text.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// Writes the store to disk as described above. Returns false, logging why, when nothing was
  /// written: the file could not be written, another process kept the lock longer than the
  /// lock wait, or an unreadable file could not be moved aside first. The in-memory values are
  /// kept either way, so a later Save() can still write them.
  static bool Save();
  /// Why the last Save() wrote nothing, short enough for a player ("No space left on device",
  /// "Read-only file system"); empty when it wrote or before the first Save().
  static const std::string& LastSaveError();
  /// Takes the data folder's lock for the life of the process, so that no other copy of the
  /// game can write there meanwhile (and later saves need not wait for it). False, with `error`
  /// saying so, when another process holds it. A folder where the lock file cannot be made is
  /// taken as held (its saves fail and say why). Holding it again for the same folder is a no-op.
  static bool HoldFolderLock(std::string& error);
  /// Lets the folder's lock go (tests; a data-folder change).
  static void ReleaseFolderLock();
  /// Drops the in-memory state so the next access reads the file again (after a data-folder
  /// change, or in tests).
  static void Reload();
  /// Sets how long Save() waits for the folder's lock (DEFAULT_LOCK_WAIT until set; tests
  /// shorten it).
  static void SetLockWait(std::chrono::milliseconds wait);
  /// Called after every save that wrote the file. A platform whose files live in memory until
  /// flushed (the browser's, over IndexedDB) makes the save permanent there; none by default.
  static void SetAfterSave(std::function<void()> hook);
};

}  // namespace engine
