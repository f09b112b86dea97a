/*
 * Simulates particles on the CPU in a flat list. Each update ages and moves the living ones first,
 * then emits new ones from bursts and the continuous rate, so a new particle first moves on the
 * next step. Play resets the cycle clock, the emission remainder and the burst flags that Simulate
 * works from. Living particles keep moving after emission stops.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr float GRAVITY = 9.81f;

// Equal bounds return the constant without drawing a random number; reversed bounds are put in
// order first.
float Pick(const ParticleRange& range) {
  return range.min == range.max ? range.min : Random::Range(std::min(range.min, range.max), std::max(range.min, range.max));
}
}  // namespace

namespace {
Renderer* RunningRenderer() { return Engine::HasInstance() ? Engine::Instance().FindSystem<Renderer>() : nullptr; }
}  // namespace

ParticleSystem::ParticleSystem() {
  if (Renderer* r = RunningRenderer()) r->NoteParticlesMade(this);
}

ParticleSystem::~ParticleSystem() {
  if (Renderer* r = RunningRenderer()) {
    r->Unregister(this);
    r->NoteParticlesGone(this);
  }
}

void ParticleSystem::OnCreate() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { Renderer::Get().Register(this); }

void ParticleSystem::OnDisable() {
  if (Engine::HasInstance()) {
    if (Renderer* r = Engine::Instance().FindSystem<Renderer>()) r->Unregister(this);
  }
}

void ParticleSystem::OnUpdate() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Play() {
  // Room for every particle the system may hold, before it emits the first.
  particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
  // Calling Play while already playing leaves the cycle where it is, so bursts that have fired
  // don't fire again.
  if (!playing_) {
    time_ = 0.0f;
    emitAccumulator_ = 0.0f;
    burstDone_.assign(bursts.size(), false);
  }
  playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  // Emission stops at maxParticles; the rest of the count is dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Particle p;
  glm::vec3 direction(0.0f, 0.0f, 1.0f);
  glm::vec3 offset(0.0f);
  switch (shape) {
    case ParticleShape::POINT: {
      float theta = Random::Range(0.0f, glm::two_pi<float>());
      // A uniform z with a uniform angle spreads directions evenly over the sphere, without
      // crowding at the poles.
      float z = Random::Range(-1.0f, 1.0f);
      float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = glm::vec3(r * std::cos(theta), r * std::sin(theta), z);
      break;
    }
    case ParticleShape::SPHERE: {
      float theta = Random::Range(0.0f, glm::two_pi<float>());
      float z = Random::Range(-1.0f, 1.0f);
      float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = glm::vec3(r * std::cos(theta), r * std::sin(theta), z);
      // The cube root fills the volume evenly: a sample of 0.125 gives half the radius, which
      // encloses one eighth of the volume.
      offset = direction * (shapeRadius * std::cbrt(Random::Value()));
      break;
    }
    case ParticleShape::CONE: {
      float theta = Random::Range(0.0f, glm::two_pi<float>());
      float spread = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)) * std::sqrt(Random::Value());
      direction = glm::vec3(std::sin(spread) * std::cos(theta), std::sin(spread) * std::sin(theta), std::cos(spread));
      // The square root spreads points evenly over the disc: a sample of 0.25 gives half the
      // radius. Sharing theta with the direction makes particles lean away from the axis.
      float radius = shapeRadius * std::sqrt(Random::Value());
      offset = glm::vec3(radius * std::cos(theta), radius * std::sin(theta), 0.0f);
      break;
    }
  }
  float speed = Pick(startSpeed) * startSpeedMultiplier;
  if (simulateInLocalSpace || !GetNode()) {
    p.position = offset;
    p.velocity = direction * speed;
  } else {
    const Node* node = GetNode();
    p.position = node->TransformPoint(offset);
    p.velocity = node->TransformDirection(direction) * speed;
  }
  float t = Random::Value();
  p.color = glm::mix(startColorMin, startColorMax, t);
  p.size = Pick(startSize) * startSizeMultiplier;
  // The lower limit keeps lifetime above zero, since CurrentColor and CurrentSize divide by it.
  p.lifetime = std::max(0.001f, Pick(startLifetime) * startLifetimeMultiplier);
  p.age = 0.0f;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  // Age and move what is alive; expired particles are dropped in place (order is not kept).
  glm::vec3 gravity(0.0f, -GRAVITY * gravityModifier, 0.0f);
  // Local particles are turned by the node when drawn, so world down is first converted to the
  // node's axes.
  if (simulateInLocalSpace && GetNode()) gravity = glm::inverse(GetNode()->Rotation()) * gravity;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes the freed slot and i stays put, so the moved one is still
      // processed in this step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  float previous = time_;
  time_ += dt;
  for (size_t b = 0; b < bursts.size(); ++b) {
    // Bursts added while playing get a flag here before it is read.
    if (b >= burstDone_.size()) burstDone_.resize(bursts.size(), false);
    if (!burstDone_[b] && time_ >= bursts[b].time) {
      burstDone_[b] = true;
      Emit(bursts[b].count);
    }
  }
  if (rateOverTime > 0.0f) {
    // Counts only the part of the step inside the cycle: with duration 1, going from 0.9 to 1.1
    // gives 0.1 seconds.
    float span = std::min(time_, std::max(duration, 0.0f)) - std::min(previous, std::max(duration, 0.0f));
    if (looping) span = dt;
    emitAccumulator_ += span * rateOverTime;
    // Whole particles are emitted and the fraction carries over: at 10 per second, a 0.25 s step
    // adds 2.5, emits 2 and keeps 0.5.
    int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    Emit(n);
  }
  if (time_ >= duration) {
    if (looping && duration > 0.0f) {
      // Keeps the overshoot, so a time of 1.1 with duration 1 starts the next cycle at 0.1.
      time_ = std::fmod(time_, duration);
      burstDone_.assign(bursts.size(), false);
      // Bursts at the very start of the new cycle fire now.
      for (size_t b = 0; b < bursts.size(); ++b) {
        if (bursts[b].time <= time_) {
          burstDone_[b] = true;
          Emit(bursts[b].count);
        }
      }
    } else {
      playing_ = false;
    }
  }
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (simulateInLocalSpace && GetNode()) return GetNode()->TransformPoint(p.position);
  return p.position;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
  Color c = p.color;
  if (fadeOut) c.a *= 1.0f - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // With endSizeFactor 0.5, a particle of size 0.2 is 0.15 at half its life.
  return p.size * (1.0f + (endSizeFactor - 1.0f) * t);
}

}  // namespace engine
