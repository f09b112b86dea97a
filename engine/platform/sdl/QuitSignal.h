#pragma once
// SIGTERM and SIGINT as a request to quit: the handler only sets a flag, which the main loop reads
// between frames, so the game can save and close as when its window is closed. A system that
// ends an application sends SIGTERM first and kills it only if it does not go.

namespace engine::QuitSignal {

/// Installs the handlers and forgets any signal received before (each run of the loop calls it).
void Install();
/// Puts back the handlers that Install replaced, once the loop is over.
void Uninstall();
/// The signal received since Install, or 0.
int Received();

}  // namespace engine::QuitSignal
