#include "engine/platform/sdl/QuitSignal.h"

#include <csignal>

namespace engine::QuitSignal {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnQuitSignal(int signal) { received = signal; }

}  // namespace

void Install() {
  received = 0;
  std::signal(SIGTERM, OnQuitSignal);
  std::signal(SIGINT, OnQuitSignal);
}

int Received() { return received; }

}  // namespace engine::QuitSignal
