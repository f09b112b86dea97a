#pragma once
// CPU particles: bursts and continuous emission from a point, sphere or cone, with start
// speed, size, lifetime and colour (each a random range times a multiplier), gravity, and a
// fade/shrink over life. Simulated in OnUpdate with the scaled time step; drawn by the
// Renderer as camera-facing quads, every system sharing a material in one draw call.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Material;

/// A random value between min and max (min == max: constant).
struct ParticleRange {
  float min = 1.0f;
  float max = 1.0f;
};

/// A count emitted at a time after the system starts playing.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

enum class ParticleShape {
  POINT,   // all from the node's position
  SPHERE,  // inside a sphere of `shapeRadius`, moving outwards
  CONE,    // from a disc of `shapeRadius`, moving along +z within `coneAngle`
};

class ParticleSystem : public Component {
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // --- main ---------------------------------------------------------------------------------
  float duration = 1.0f;  // seconds of one cycle
  bool looping = false;
  bool playOnAwake = false;
  int maxParticles = 200;
  ParticleRange startLifetime{1.0f, 1.0f};
  ParticleRange startSpeed{2.0f, 4.0f};
  ParticleRange startSize{0.2f, 0.3f};
  Color startColorMin = Colors::WHITE;
  Color startColorMax = Colors::WHITE;
  float startLifetimeMultiplier = 1.0f;
  float startSpeedMultiplier = 1.0f;
  float startSizeMultiplier = 1.0f;
  /// Times the world gravity (9.81 down).
  float gravityModifier = 0.0f;
  /// Particles move with the node (false: they stay in the world once emitted).
  bool simulateInLocalSpace = false;
  /// Alpha goes from 1 to 0 over each particle's life.
  bool fadeOut = true;
  /// Size goes from 1 to this factor over each particle's life.
  float endSizeFactor = 1.0f;
  /// Ignore the time scale.
  bool useUnscaledTime = false;

  // --- emission -----------------------------------------------------------------------------
  float rateOverTime = 0.0f;  // particles per second while playing
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::CONE;
  float shapeRadius = 0.1f;
  float coneAngle = 25.0f;  // degrees

  /// Material of the quads (null: the built-in additive particle material).
  std::shared_ptr<Material> material;

  // --- control ------------------------------------------------------------------------------
  /// Starts (or restarts after Stop) emission from the start of the cycle.
  void Play();
  /// Stops emitting; with `clear` also removes living particles.
  void Stop(bool clear = false);
  /// Removes every living particle.
  void Clear();
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  /// Advances the simulation by `dt` seconds (what OnUpdate does each frame).
  void Simulate(float dt);
  /// True while emitting.
  bool IsPlaying() const { return playing_; }
  /// True while emitting or while particles are alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }
  /// Seconds into the current cycle.
  float Time() const { return time_; }

  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    Color color{1.0f};
    float size = 1.0f;
    float lifetime = 1.0f;
    float age = 0.0f;
  };
  const std::vector<Particle>& Particles() const { return particles_; }
  /// World position of a particle (applies the node transform in local simulation).
  glm::vec3 WorldPosition(const Particle& p) const;
  /// Current colour and size of a particle after the over-life changes.
  Color CurrentColor(const Particle& p) const;
  float CurrentSize(const Particle& p) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void EmitOne();
  std::vector<Particle> particles_;
  std::vector<bool> burstDone_;
  float time_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
