/*
 * Passes impacts to one process-wide back end behind one on/off switch, both function-local
 * statics built on first use. Until SetBackend is called, impacts end in the log.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<IHaptics>& Current() {
  static std::unique_ptr<IHaptics> backend = std::make_unique<NullHaptics>();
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

void Haptics::SetBackend(std::unique_ptr<IHaptics> backend) {
  // The pointer is kept non-null here, because Backend() dereferences it without a check.
  Current() = backend ? std::move(backend) : std::make_unique<NullHaptics>();
}

IHaptics& Haptics::Backend() { return *Current(); }

}  // namespace engine
