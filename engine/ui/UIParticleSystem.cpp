/*
 * Throws bursts of particles, moves them each frame and draws each one as a rotated quad. Play
 * reaches the child systems through ForEachSystem, and Burst adds the new particles to particles_.
 * OnUpdate then runs Simulate on unscaled time, which ages, moves and removes them and marks the
 * mesh dirty so that OnPopulateMesh draws the survivors.
 */
#include "engine/ui/UIParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

namespace {

float Draw(const ParticleRange& range) { return Random::Range(range.min, range.max); }

}  // namespace

template <class F>
void UIParticleSystem::ForEachSystem(F&& visit) {
  std::vector<UIParticleSystem*> systems;
  if (Node* node = GetNode()) node->GetComponentsInChildren<UIParticleSystem>(systems, true);
  for (UIParticleSystem* system : systems) visit(*system);
}

void UIParticleSystem::Play() {
  ForEachSystem([](UIParticleSystem& system) { system.Burst(); });
}

void UIParticleSystem::Clear() {
  ForEachSystem([](UIParticleSystem& system) {
    system.particles_.clear();
    system.SetVerticesDirty();
  });
}

bool UIParticleSystem::IsAlive() const {
  std::vector<UIParticleSystem*> systems;
  if (Node* node = GetNode()) node->GetComponentsInChildren<UIParticleSystem>(systems, true);
  return std::any_of(systems.begin(), systems.end(), [](const UIParticleSystem* s) { return !s->particles_.empty(); });
}

void UIParticleSystem::Burst() {
  // A negative burstCount is raised to 0 first, since the cast would turn it into a huge size. New
  // particles join those still alive.
  particles_.reserve(particles_.size() + static_cast<size_t>(std::max(0, burstCount)));
  for (int i = 0; i < burstCount; ++i) {
    Particle p;
    // Straight up is 90 degrees; the spread opens the fan either side of it.
    const float degrees = 90.0f + Random::Range(-spread, spread);
    const float radians = glm::radians(degrees);
    p.velocity = glm::vec2(std::cos(radians), std::sin(radians)) * Draw(startSpeed);
    p.size = Draw(startSize);
    p.angle = Random::Range(0.0f, 360.0f);
    p.spin = Draw(angularSpeed);
    // The lower bound keeps age / lifetime finite when the mesh is built.
    p.lifetime = std::max(0.01f, Draw(startLifetime));
    p.color = colors.empty() ? color_ : colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
    particles_.push_back(p);
  }
  SetVerticesDirty();
}

void UIParticleSystem::Simulate(float dt) {
  if (particles_.empty()) return;
  // A drag of 0.9 over 0.1 seconds keeps 0.91 of the speed. The clamp stops a very long frame from
  // reversing the motion.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity and drag already act on this step's movement.
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Also runs when the last particle has just been removed, so the mesh is emptied once before the
  // early return takes over.
  SetVerticesDirty();
}

void UIParticleSystem::OnUpdate() {
  MaskableGraphic::OnUpdate();
  Simulate(Time::UnscaledDeltaTime());
}

void UIParticleSystem::OnDisable() {
  // Particles left from before do not carry on when the system is enabled again.
  particles_.clear();
  MaskableGraphic::OnDisable();
}

std::shared_ptr<Texture> UIParticleSystem::MainTexture() const { return sprite ? sprite->GetTexture() : nullptr; }

void UIParticleSystem::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  // The whole texture range stands in when there is no sprite or its texture has no size.
  glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
  if (sprite && sprite->GetTexture() && sprite->GetTexture()->Width() > 0 && sprite->GetTexture()->Height() > 0) {
    const Rect& r = sprite->TextureRect();
    const glm::vec2 size(static_cast<float>(sprite->GetTexture()->Width()),
                         static_cast<float>(sprite->GetTexture()->Height()));
    uv = glm::vec4(r.x / size.x, r.y / size.y, (r.x + r.width) / size.x, (r.y + r.height) / size.y);
  }
  for (const Particle& p : particles_) {
    const float life = p.age / p.lifetime;
    Color tint = p.color * color_;
    // Full strength for the first half of the life, then a fade to nothing.
    tint.a *= std::clamp(2.0f * (1.0f - life), 0.0f, 1.0f);
    const Color32 c = ToColor32(tint);
    const float radians = glm::radians(p.angle);
    // These are half edges: size 40 with aspect 2 gives a quad 80 wide and 40 high, turned about
    // its centre.
    const glm::vec2 ax = glm::vec2(std::cos(radians), std::sin(radians)) * (p.size * aspect * 0.5f);
    const glm::vec2 ay = glm::vec2(-std::sin(radians), std::cos(radians)) * (p.size * 0.5f);
    UIVertex quad[4];
    // Corners run lower left, upper left, upper right, lower right before rotation, each paired
    // with the matching corner of uv.
    quad[0] = {p.position - ax - ay, glm::vec2(uv.x, uv.y), c};
    quad[1] = {p.position - ax + ay, glm::vec2(uv.x, uv.w), c};
    quad[2] = {p.position + ax + ay, glm::vec2(uv.z, uv.w), c};
    quad[3] = {p.position + ax - ay, glm::vec2(uv.z, uv.y), c};
    vh.AddUIVertexQuad(quad);
  }
}

}  // namespace engine
