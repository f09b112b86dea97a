#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// The backend a platform set; none means the logging one, which lives for the program so that
// the first vibration of a run (a near miss, while driving) makes nothing.
std::unique_ptr<IHaptics>& Installed() {
  static std::unique_ptr<IHaptics> backend;
  return backend;
}
IHaptics& Logging() {
  static NullHaptics backend;
  return backend;
}
bool& EnabledFlag() {
  static bool enabled = true;
  return enabled;
}
}  // namespace

void NullHaptics::LightImpact() { Log::Info("Haptics.LightImpact"); }
void NullHaptics::HeavyImpact() { Log::Info("Haptics.HeavyImpact"); }

void Haptics::LightImpact() {
  if (EnabledFlag()) Backend().LightImpact();
}
void Haptics::HeavyImpact() {
  if (EnabledFlag()) Backend().HeavyImpact();
}

void Haptics::SetEnabled(bool enabled) { EnabledFlag() = enabled; }
bool Haptics::Enabled() { return EnabledFlag(); }

void Haptics::SetBackend(std::unique_ptr<IHaptics> backend) { Installed() = std::move(backend); }

IHaptics& Haptics::Backend() { return Installed() ? *Installed() : Logging(); }

}  // namespace engine
