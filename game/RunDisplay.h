#pragma once
// What the run shows while it drives: the speed and the distance travelled. The level scene's
// HUD implements it; the run knows no more of the interface than this.

#include "engine/core/Object.h"

namespace Morvane::Gapdrive {

class RunDisplay {
 public:
  virtual ~RunDisplay() = default;
  /// At level start, before anything is shown.
  virtual void Init() = 0;
  /// When the level ends; the display lets go of everything Init took.
  virtual void Destroy() = 0;
  /// The speed as a fraction of the car's top speed, and whether the speed bonus accrues.
  virtual void UpdateSpeed(float fraction, bool bonus) = 0;
  /// The speed bonus stops: the car is wrecked.
  virtual void EndSpeedBonus() = 0;
  /// The distance travelled as a fraction of the level's length.
  virtual void SetDistanceTravelledPercent(float fraction) = 0;
};

/// Shows nothing: the display of a run without a HUD.
class NullRunDisplay final : public RunDisplay {
 public:
  void Init() override {}
  void Destroy() override {}
  void UpdateSpeed(float, bool) override {}
  void EndSpeedBonus() override {}
  void SetDistanceTravelledPercent(float) override {}
};

/// The display a run talks to, held like a Ref: it falls back to the null display once the
/// object that implements it is destroyed (or when none was set).
class RunDisplayRef {
 public:
  /// `display` is an engine object that implements RunDisplay (the HUD's component), or null.
  template <class D>
  void Set(D* display) {
    owner_.Reset(display);
    display_ = display;
  }
  RunDisplay* operator->() const { return &Get(); }
  RunDisplay& Get() const { return owner_ ? *display_ : null_; }
  /// True while a display is set and alive.
  explicit operator bool() const { return static_cast<bool>(owner_); }

 private:
  engine::Ref<engine::Object> owner_;
  RunDisplay* display_ = nullptr;
  inline static NullRunDisplay null_;
};

}  // namespace Morvane::Gapdrive
