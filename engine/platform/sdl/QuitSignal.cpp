/*
 * Records the latest SIGTERM or SIGINT for polling and keeps the replaced handlers for Uninstall.
 */
#include "engine/platform/sdl/QuitSignal.h"

#include <csignal>

namespace engine::QuitSignal {

namespace {

volatile std::sig_atomic_t received = 0;
using Handler = void (*)(int);
Handler previousTerm = SIG_DFL;
Handler previousInt = SIG_DFL;
bool installed = false;

extern "C" void OnQuitSignal(int signal) { received = signal; }

}  // namespace

void Install() {
  received = 0;
  // A second save would store OnQuitSignal as its own predecessor, losing the real one.
  if (installed) return;
  previousTerm = std::signal(SIGTERM, OnQuitSignal);
  previousInt = std::signal(SIGINT, OnQuitSignal);
  installed = true;
}

void Uninstall() {
  if (!installed) return;
  // SIG_ERR means std::signal failed and is no handler, so the default goes in.
  std::signal(SIGTERM, previousTerm == SIG_ERR ? SIG_DFL : previousTerm);
  std::signal(SIGINT, previousInt == SIG_ERR ? SIG_DFL : previousInt);
  installed = false;
}

int Received() { return received; }

}  // namespace engine::QuitSignal
