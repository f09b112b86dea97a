#pragma once
// Runs every tween: a pool of tween records stepped once per frame in the TWEENS phase. Game
// code does not use it directly; it makes tweens through engine/tween/Tweens.h and controls
// them through Tween and Sequence handles. The manager is the engine system created on first
// use (Engine::GetSystem<TweenManager>()).
//
// Records live in stable storage and are reused through a free list, so a running tween costs
// no allocation per frame. Callbacks may start, kill or complete any tween, including the one
// being called back.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;

class TweenManager : public System {
 public:
  /// Where a value tween reads its start value and writes its values.
  enum class Access : uint8_t {
    FUNCTIONS,            // getter and setter
    FLOAT_FIELD,          // float at `field`
    VEC2_FIELD,
    VEC3_FIELD,
    VEC4_FIELD,
    NODE_LOCAL_POSITION,  // the node's local position
    NODE_POSITION,        // world position
    NODE_LOCAL_SCALE,
    NODE_LOCAL_EULER,     // local Euler angles in degrees
    ACCESSORS,            // plain functions of the owner: `read` and `write`
  };
  using Read_ = glm::vec4 (*)(Object& owner);
  using Write_ = void (*)(Object& owner, const glm::vec4& value);

  /// Everything needed to start a value tween. `width` is the number of used components (1-4);
  /// `mask` limits writing to some components (bit 0 = x ...), so a tween of one axis leaves the
  /// others free to change.
  struct ValueRequest {
    Access access = Access::FUNCTIONS;
    int width = 1;
    unsigned mask = 0xF;
    void* field = nullptr;
    Node* node = nullptr;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    Read_ read = nullptr;
    Write_ write = nullptr;
    glm::vec4 end{0.0f};
    float duration = 0.0f;
    const Object* owner = nullptr;  // lifetime guard and kill key (may be null)
    const void* key = nullptr;      // kill key when there is no owner
    bool punch = false;             // `end` is the punch offset
    int vibrato = 10;
    float elasticity = 1.0f;
  };

  TweenManager();
  ~TweenManager() override;

  /// The manager of the running engine (created on first use).
  static TweenManager& Get();
  /// The manager if the engine has one, else null.
  static TweenManager* Find();

  /// Starts a value tween (it begins to move in the next frame).
  Tween Start(ValueRequest request);
  /// Makes a new, paused sequence.
  Sequence NewSequence();
  /// Kills every tween whose target or id is `key` (also tweens inside sequences); with
  /// `complete` each jumps to its end and completes first. Returns how many were stopped.
  int KillTweensOf(const void* key, bool complete = false);
  /// Kills every tween.
  void KillAll(bool complete = false);
  /// Tweens running or waiting (sequences count as one, their items not at all).
  size_t ActiveCount() const { return activeCount_; }
  /// The clock new tweens run on until told otherwise (SCALED unless changed).
  void SetDefaultTime(TweenTime time) { defaultTime_ = time; }
  TweenTime DefaultTime() const { return defaultTime_; }

  void OnTweens() override;

 private:
  friend class Tween;
  friend class Sequence;
  static constexpr uint32_t NONE = 0xFFFFFFFFu;

  struct Item {
    float start = 0.0f;
    uint32_t child = NONE;  // tween index, or NONE for a callback
    uint32_t childGeneration = 0;
    std::function<void()> callback;
    bool done = false;
  };

  struct Record {
    uint32_t generation = 0;
    bool used = false;
    bool paused = false;
    bool started = false;  // start value captured
    bool isSequence = false;
    bool sorted = false;
    uint32_t parent = NONE;       // owning sequence
    uint64_t holdFrame = 0;       // not stepped in this frame (made or resumed during it)
    float delay = 0.0f;
    float delayLeft = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::RESTART;
    Ease ease = DEFAULT_EASE;
    TweenTime time = TweenTime::SCALED;
    const void* key = nullptr;
    bool guarded = false;  // `owner` must stay alive
    Ref<Object> owner;
    // value tweens
    Access access = Access::FUNCTIONS;
    int width = 1;
    unsigned mask = 0xF;
    void* field = nullptr;
    Node* node = nullptr;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    Read_ read = nullptr;
    Write_ write = nullptr;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    bool punch = false;
    int vibrato = 10;
    float elasticity = 1.0f;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    // sequences
    std::vector<Item> items;
    float lastStart = 0.0f;
  };

  Record* Resolve(uint32_t index, uint32_t generation);
  const Record* Resolve(uint32_t index, uint32_t generation) const;
  uint32_t Allocate();
  void Release(uint32_t index);
  bool Alive(uint32_t index, uint32_t generation) const;
  bool TargetGone(const Record& r) const;

  glm::vec4 Read(const Record& r) const;
  void Write(Record& r, const glm::vec4& value);
  glm::vec4 ValueAt(const Record& r, float tweenTime) const;
  glm::vec4 EndValue(const Record& r) const;
  float Span(const Record& r) const;

  /// Advances a top-level tween by `dt`; handles delay, completion and release.
  void Advance(uint32_t index, float dt);
  /// Moves a sequence's item tween to `localTime` (its delay included).
  void SeekChild(uint32_t index, float localTime);
  /// Moves a sequence's playhead to `time`, running what it passes.
  void SeekSequence(uint32_t index, float time);
  /// Completes a tween: end value, OnComplete, release (children with their sequence).
  void Finish(uint32_t index);
  void KillRecord(uint32_t index, bool complete);
  bool AddItem(uint32_t sequence, float start, Tween tween);

  std::deque<Record> records_;
  std::vector<uint32_t> free_;
  struct Entry {
    uint32_t index;
    uint32_t generation;
  };
  std::vector<Entry> active_;  // top-level tweens in start order; entries of ended ones are skipped
  size_t activeCount_ = 0;
  int stepping_ = 0;
  TweenTime defaultTime_ = TweenTime::SCALED;
};

}  // namespace engine
