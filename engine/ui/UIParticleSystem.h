#pragma once
// Particles drawn on an interface canvas, in its order, over the graphics before them: bursts
// of sprite quads (confetti, stars) thrown from the node's position with speed, spin, gravity
// and a fade over their life. The world ParticleSystem draws through the cameras, below every
// canvas, so celebrations over dialogs use this one. Simulated in real time, so a paused game
// still celebrates. Playing a system also plays the systems on its child nodes.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Sprite;

class UIParticleSystem : public MaskableGraphic {
 public:
  /// Shape of every particle, tinted by its colour (null: plain squares).
  std::shared_ptr<Sprite> sprite;
  /// Particles thrown by one Play.
  int burstCount = 40;
  /// Interface units per second.
  ParticleRange startSpeed{600.0f, 1400.0f};
  /// Edge length in interface units.
  ParticleRange startSize{24.0f, 44.0f};
  /// Seconds.
  ParticleRange startLifetime{0.9f, 1.5f};
  /// Degrees per second, either way.
  ParticleRange angularSpeed{-420.0f, 420.0f};
  /// Interface units per second squared, downwards.
  float gravity = 1600.0f;
  /// Fraction of the speed lost per second (air drag).
  float drag = 0.9f;
  /// Directions lie within this many degrees either side of straight up (180: all round).
  float spread = 180.0f;
  /// Each particle takes one of these colours (empty: the graphic's colour).
  std::vector<Color> colors;
  /// Width over height of a particle (confetti strips are wider than high).
  float aspect = 1.0f;

  /// Throws a burst from the node's position, here and on every child system.
  void Play();
  /// Removes every living particle, here and on every child system.
  void Clear();
  /// True while particles of this system or of a child system are alive.
  bool IsAlive() const;
  /// Living particles of this system alone.
  size_t ParticleCount() const { return particles_.size(); }

  std::shared_ptr<Texture> MainTexture() const override;
  void OnUpdate() override;
  void OnDisable() override;

  /// Advances the particles of this system alone by `dt` seconds.
  void Simulate(float dt);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  struct Particle {
    glm::vec2 position{0.0f};
    glm::vec2 velocity{0.0f};
    float size = 1.0f;
    float angle = 0.0f;
    float spin = 0.0f;
    float lifetime = 1.0f;
    float age = 0.0f;
    Color color{1.0f};
  };
  template <class F>
  void ForEachSystem(F&& visit);
  void Burst();

  std::vector<Particle> particles_;
};

}  // namespace engine
