#pragma once
// --level: a designer or a test plays any level directly, from a data folder of its own.

#include <string>

namespace Morvane::Gapdrive {

/// Gives the data folder (already set) a new save game at `level`, so the game starts there.
/// False, with `error` saying why, when the folder already holds a save game, which is left
/// exactly as it is, or when the new one cannot be written.
bool SeedStartLevel(int level, std::string& error);

}  // namespace Morvane::Gapdrive
