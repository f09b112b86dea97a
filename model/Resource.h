#pragma once
// One of the player's counted resources (level, coins, high score, advertisements watched): an
// integer with guarded change operations and a change event.

#include "engine/core/Event.h"

class Resource;

/// Event with the resource that changed.
using ResourceEvent = engine::Event<Resource&>;

/// A named integer counter. Every successful change raises OnChanged with the resource; a
/// refused change raises nothing. Not copyable: listeners hold on to the object.
class Resource {
 public:
  /// Which counter a resource is.
  enum class Type { LEVEL = 0, COINS = 1, HIGHSCORE = 2, ADS_WATCHED = 3 };
  /// When SetAmount accepts a value.
  enum class Condition { OVERRIDE = 0, IF_HIGHER = 1, IF_LOWER = 2 };

  Resource(Type type, int amount) : type(type), amount(amount) {}
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;

  /// Raised with this resource after every successful change.
  ResourceEvent OnChanged;
  /// Which counter this is.
  Type type;
  /// The current value; AddAmount may make it negative.
  int amount;

  /// amount += add, without bounds (saturating at the limits of int instead of wrapping); raises
  /// OnChanged.
  void AddAmount(int add);
  /// amount = clamp(amount + add, min, max); raises OnChanged. Expects min <= max.
  void AddAmount(int add, int min, int max);
  /// IF_HIGHER refuses a value below amount, IF_LOWER one above it; OVERRIDE always accepts. An
  /// accepted value (an equal one included) is stored, raises OnChanged and returns true; a
  /// refused one returns false and changes nothing.
  bool SetAmount(int value, Condition condition);
  /// Spends n: false without change when n < 0 or amount < n; otherwise amount -= n, raises
  /// OnChanged and returns true (so spending 0 succeeds).
  bool Spend(int n);
  /// Raises OnChanged without a change.
  void DispatchChange();
  /// Removes every listener of OnChanged.
  void Destroy();
};
