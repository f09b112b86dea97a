#pragma once
// Haptic feedback: light and heavy impacts. The game talks to Haptics; the back end is chosen
// once at start-up. Without a device back end a no-op implementation logs the request. The
// player can switch feedback off; the back end then hears nothing.

#include <memory>

namespace engine {

/// A haptic feedback back end.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void LightImpact() = 0;
  virtual void HeavyImpact() = 0;
};

/// The back end without a vibration motor: logs "Haptics.LightImpact" / "Haptics.HeavyImpact".
class NullHaptics : public IHaptics {
 public:
  void LightImpact() override;
  void HeavyImpact() override;
};

class Haptics {
 public:
  /// A short, light tap (near miss, button).
  static void LightImpact();
  /// A strong bump (crash).
  static void HeavyImpact();
  /// Switches feedback on or off (on at start). While off, impacts do not reach the back end.
  static void SetEnabled(bool enabled);
  static bool Enabled();
  /// Replaces the back end; null restores the no-op one.
  static void SetBackend(std::unique_ptr<IHaptics> backend);
  static IHaptics& Backend();
};

}  // namespace engine
