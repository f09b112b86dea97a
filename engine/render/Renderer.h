#pragma once
// The rendering system (one per engine, OnRender phase). Every frame it draws each enabled
// camera in ascending depth into its target: clear, BEFORE_OPAQUE command lists, opaque
// geometry (grouped by material and mesh, each group one instanced draw, groups front to back),
// AFTER_OPAQUE lists, transparent geometry back to front, particles, AFTER_EVERYTHING lists.
// Then it calls the overlay drawers (screen-space UI) in order. Without a GL context it draws
// nothing, so game tests run without a window.
//
// It also holds the renderer-wide settings: ambient light, shader globals and keywords (see
// Shader), and the asset registry that content fills (textures, sprites, meshes, materials by
// resource path).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DrawnShift.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class OverlayDrawer;
class DrawList;
class Texture;
class Sprite;
class Mesh;
class Material;
class Shader;
class RenderTexture;
struct ShaderGlobals;
struct RenderBackend;

class Renderer : public System {
 public:
  Renderer();
  ~Renderer() override;

  /// The engine's renderer (created on first use).
  static Renderer& Get();

  void OnRender() override;

  // --- settings -----------------------------------------------------------------------------
  /// Added to every lit surface.
  Color ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
  /// When false, OnRender draws nothing (benchmarks that time one part).
  bool drawEveryFrame = true;
  /// Where the world's shaders draw what lies ahead of the camera; culling tests every object
  /// there. Unset: where it stands.
  std::shared_ptr<DrawnShift> drawnShift;

  // --- overlays (screen-space UI) -----------------------------------------------------------
  /// Registers a drawer called after the cameras every frame; a drawer already added is not
  /// added again. The drawer must be removed before it is destroyed.
  void AddOverlay(OverlayDrawer* drawer);
  void RemoveOverlay(OverlayDrawer* drawer);
  size_t OverlayCount() const { return overlays_.size(); }
  /// Draws a UI list now into the bound target of `width` x `height` pixels.
  void DrawUI(const DrawList& list, int width, int height);

  // --- statistics ---------------------------------------------------------------------------
  /// Counts of the last completed frame.
  const RenderStats& LastFrameStats() const { return lastStats_; }
  /// Counts of the frame in progress (reset at the start of each OnRender).
  RenderStats& CurrentStats() { return stats_; }

  // --- assets (by resource path, e.g. "Cars/Icons/Sedan") -----------------------------------
  void RegisterTexture(std::string path, std::shared_ptr<Texture> texture);
  void RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite);
  void RegisterMesh(std::string path, std::shared_ptr<Mesh> mesh);
  void RegisterMaterial(std::string path, std::shared_ptr<Material> material);
  /// The registered asset, or null with the warning "<Kind> not found: <path>".
  std::shared_ptr<Texture> LoadTexture(std::string_view path) const;
  std::shared_ptr<Sprite> LoadSprite(std::string_view path) const;
  std::shared_ptr<Mesh> LoadMesh(std::string_view path) const;
  std::shared_ptr<Material> LoadMaterial(std::string_view path) const;
  bool HasSprite(std::string_view path) const;

  // --- used by cameras and components -------------------------------------------------------
  /// Gathers what `camera` sees into sorted, batched draw groups without drawing (the CPU part
  /// of RenderCamera, no GL needed). Returns the number of opaque groups; each group is one
  /// draw call. Benchmarks time it alone.
  size_t CollectDraws(const Camera& camera);
  /// Draw groups (opaque and transparent) of the last CollectDraws.
  size_t DrawGroupCount() const;
  /// Draws one camera now (what OnRender does for each enabled camera).
  void RenderCamera(Camera& camera, const std::shared_ptr<Shader>& replacement = nullptr);
  /// Runs a command list now on the bound target of `width` x `height` pixels, outside any
  /// camera (blits and UI lists; meshes use the last camera's view).
  void RunCommands(const CommandBuffer& buffer, int width, int height);
  void Register(MeshRenderer* renderer);
  void Unregister(MeshRenderer* renderer);
  /// A mesh renderer was made, enabled or not: the registry and the draw lists keep room for
  /// every renderer that exists, so that the pooled copies enabled while the game runs never
  /// make them grow.
  void NoteRendererMade();
  void NoteRendererGone();
  void Register(Camera* camera);
  void Unregister(Camera* camera);
  void Register(Light* light);
  void Unregister(Light* light);
  /// Also gets the programs of this and every other system that exists ready (see WarmProgram).
  void Register(ParticleSystem* particles);
  void Unregister(ParticleSystem* particles);
  /// A particle system was made or is gone, enabled or not: the registry keeps room for every
  /// system that exists, as for mesh renderers.
  void NoteParticlesMade(ParticleSystem* particles);
  void NoteParticlesGone(ParticleSystem* particles);
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& MeshRenderers() const { return meshRenderers_; }
  ShaderGlobals& Globals() { return *globals_; }
  /// Set when a shader failed to build: the game stops (the engine is asked to quit).
  bool FatalError() const { return fatal_; }
  void ReportFatal(const std::string& message);

 private:
  void DrawParticles(Camera& camera);
  /// Compiles the program `particles` draws with, unless it is made already. A program is
  /// otherwise made at its first draw, and a system that first emits while the game runs (the
  /// car's smoke, a scrape's sparks) would make it mid-drive. Every system that exists, enabled or
  /// not, is warmed at the end of the frame that made one (a pooled copy is made inactive when
  /// its level loads, long before it is first spawned) and whenever one is enabled (the global
  /// keywords a program depends on are set when a level loads).
  void WarmProgram(const ParticleSystem& particles);
  void WarmMadePrograms();
  void RunCommand(const CommandBuffer::Command& command, const Rect& pixels);
  std::unique_ptr<ShaderGlobals> globals_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<MeshRenderer*> meshRenderers_;
  size_t renderersMade_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<ParticleSystem*> particlesMade_;
  bool madeSinceWarm_ = false;
  std::vector<OverlayDrawer*> overlays_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes_;
  std::unordered_map<std::string, std::shared_ptr<Material>> materials_;
  RenderStats stats_;
  RenderStats lastStats_;
  bool fatal_ = false;
};

}  // namespace engine
