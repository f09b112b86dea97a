#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::unique_ptr<IHaptics>& Current() {
  static std::unique_ptr<IHaptics> backend = std::make_unique<NullHaptics>();
  return backend;
}
}  // namespace

void NullHaptics::LightImpact() { Log::Info("Haptics.LightImpact"); }
void NullHaptics::HeavyImpact() { Log::Info("Haptics.HeavyImpact"); }

void Haptics::LightImpact() { Backend().LightImpact(); }
void Haptics::HeavyImpact() { Backend().HeavyImpact(); }

void Haptics::SetBackend(std::unique_ptr<IHaptics> backend) {
  Current() = backend ? std::move(backend) : std::make_unique<NullHaptics>();
}

IHaptics& Haptics::Backend() { return *Current(); }

}  // namespace engine
