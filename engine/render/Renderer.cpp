/*
 * Draws a frame with OpenGL ES: active cameras go first, by ascending depth, and overlay drawers
 * follow on the screen. For a camera, CollectDraws turns the registered mesh renderers into sorted
 * groups of equal material, mesh and submesh, and RenderCamera uploads their matrices once and
 * draws them instanced, with particles and the camera's command buffers in between. RenderBackend
 * holds the GL objects, the scratch lists and a cache of the bound program, material and blend
 * mode that BindMaterial and ApplyBlend use to skip repeated state changes. Code that changes such
 * GL state directly must reset that cache, and Ensure must have run in the current context before
 * the GL objects are used.
 */
#include "engine/render/Renderer.h"

// Sections: registration and assets | frame | one camera (collect, sort, draw) | particles |
// command lists and blits | UI lists | GL state helpers.

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/HeapUsage.h"
#include "engine/core/InsertionSort.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Ids are looked up once here, so the draw loops compare and query by number instead of by name.
const int kMainTexId = Shader::PropertyToID("_MainTex");
const int kColorId = Shader::PropertyToID("_Color");
const int kAlphaTexId = Shader::PropertyToID("_AlphaTex");

struct ParticleVertex {
  glm::vec3 position;
  Color32 color;
  glm::vec2 uv;
};
// Position takes 12 bytes, colour 4 and uv 8. The struct goes to the vertex buffer as raw bytes
// with its size as the stride, so growth here is upload cost for four vertices per particle.
static_assert(sizeof(ParticleVertex) == 24);

// One submesh of one renderer to draw this frame.
struct DrawItem {
  // Plain pointers: the renderers' shared pointers keep the material and mesh alive, so an item is
  // good for the pass that collected it and must not be kept beyond it.
  const Material* material;
  const Mesh* mesh;
  uint32_t submesh;
  int queue;
  // Depth along the camera's forward direction, not the straight-line distance; negative for
  // bounds centred behind the camera.
  float distance;
  uint32_t order;  // collection order, to keep sorting stable
  glm::mat4 model;
};

// A run of items sharing material, mesh and submesh: one instanced draw.
struct DrawGroup {
  // Index of the run's first item, in the opaque list for groups below the opaque group count and
  // in the transparent list for the rest.
  size_t first;
  size_t count;
  // Distance of the run's first item. Opaque runs are sorted nearest first, so there it is the
  // smallest; in a transparent run the first item is the farthest.
  float nearest;
  int queue;
};

std::shared_ptr<Texture> MakeParticleDot() {
  const int size = 32;
  auto texture = std::make_shared<Texture>(size, size, TextureFormat::RGBA8, "ParticleDot");
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
      // Alpha falls from the centre to the rim and is squared for a softer edge: halfway out the
      // root is 0.5, so a is 0.5 and the stored alpha 0.25. In the corners the distance exceeds 1
      // and the clamp gives 0.
      float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      texture->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, a * a));
    }
  }
  return texture;
}

}  // namespace

// GL objects shared by all cameras, remade when the context changes, plus per-frame scratch
// lists kept to avoid allocations in the frame loop.
struct RenderBackend {
  // Generation of the GL context the objects below were made in; 0 while there are none.
  uint64_t context = 0;
  GLuint instanceBuffer = 0;
  // Kept apart from instanceBuffer because a mesh command run after the opaque groups uploads its
  // own matrix, while the transparent groups still need the camera's matrices.
  GLuint singleInstanceBuffer = 0;
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
  // Number of quads the particle index buffer has indices for; DrawParticles refills the buffer
  // when a draw needs more.
  size_t particleIndexQuads = 0;
  GLuint blitVao = 0, blitVbo = 0;
  std::shared_ptr<Texture> particleDot = MakeParticleDot();
  std::shared_ptr<Material> particleMaterial;
  std::shared_ptr<Material> uiMaterial;
  std::shared_ptr<Material> uiAlphaSplitMaterial;
  std::shared_ptr<Shader> blitShader;

  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  std::vector<DrawGroup> groups;
  // Groups before this index refer to the opaque list, those from it on to the transparent list.
  size_t opaqueGroups = 0;
  std::vector<glm::mat4> instances;
  std::vector<ParticleVertex> particleVertices;
  std::vector<std::pair<float, ParticleSystem*>> particleOrder;
  std::vector<Camera*> cameraOrder;
  std::vector<OverlayDrawer*> overlayOrder;

  // State of the pass in progress.
  GLuint program = 0;
  // The material whose values were last sent, with its version at that time. The version is
  // compared as well, so a material edited between two draws is sent again.
  const Material* boundMaterial = nullptr;
  uint64_t boundVersion = 0;
  // The BlendMode last applied, as an int; -1 means unknown and makes the next ApplyBlend set the
  // state whatever the mode.
  int blend = -1;
  glm::mat4 viewProj{1.0f};
  glm::vec3 cameraPos{0.0f};
  glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
  glm::vec3 lightDir{0.0f, -1.0f, 0.0f};
  glm::vec3 lightColor{0.0f};
  glm::vec3 ambient{1.0f};
  const Shader* replacement = nullptr;

  // Makes the GL objects when the context generation differs from the one they belong to, and
  // otherwise returns at once, so each drawing entry point can call it. Old names are simply
  // overwritten, since objects of a lost context went with it. A current context is required;
  // callers test HasContext first.
  void Ensure() {
    uint64_t generation = GraphicsContext::Generation();
    if (generation == context) return;
    context = generation;
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &singleInstanceBuffer);
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glGenBuffers(1, &uiIbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // The element buffer binding is stored in the bound vertex array, so it must follow
    // glBindVertexArray; DrawUI then finds the right index buffer with the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    glEnableVertexAttribArray(0);
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at this moment. Locations
    // are shared by the layouts here: 0 position, 2 colour, 3 uv, while 4 to 7 carry the instance
    // matrix.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: a channel of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UIVertex), reinterpret_cast<void*>(offsetof(UIVertex, color)));

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleIbo);
    // The new index buffer is empty, so the count must drop to 0; otherwise DrawParticles would
    // take the old context's indices as present and draw from a buffer without data.
    particleIndexQuads = 0;
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));

    // Corners of clip space in triangle strip order, so four vertices cover the whole viewport
    // without a matrix.
    const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &blitVao);
    glGenBuffers(1, &blitVbo);
    glBindVertexArray(blitVao);
    glBindBuffer(GL_ARRAY_BUFFER, blitVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
  }

  void Free() {
    // Names from another context could belong to unrelated objects in the current one, so deletion
    // happens only while the owning context is there.
    if (!GraphicsContext::Owns(context)) return;
    GLuint buffers[] = {instanceBuffer, singleInstanceBuffer, uiVbo, uiIbo, particleVbo, particleIbo, blitVbo};
    glDeleteBuffers(7, buffers);
    GLuint arrays[] = {uiVao, particleVao, blitVao};
    glDeleteVertexArrays(3, arrays);
    context = 0;
  }

  // Forgets what is bound without touching GL. The next BindMaterial then selects its program
  // again and resends camera, light and global values, which is also how a new camera's matrices
  // reach a program the previous camera used.
  void ResetPassState() {
    program = 0;
    boundMaterial = nullptr;
    boundVersion = 0;
    blend = -1;
  }
};

// --- registration and assets --------------------------------------------------------------------

Renderer::Renderer() : globals_(std::make_unique<ShaderGlobals>()), backend_(std::make_unique<RenderBackend>()) {
  backend_->particleMaterial = Material::Create("Particle", "Default-Particle");
  backend_->uiMaterial = Material::Create("UI", "Default-UI");
  backend_->uiAlphaSplitMaterial = Material::Create("UIAlphaSplit", "Default-UI-AlphaSplit");
  backend_->blitShader = Shader::Find("Blit");
  // Room for the particles a busy scene shows at once (the car's smoke, a scrape's sparks, a
  // crash), so that the first of them, drawn while driving, does not grow the lists.
  constexpr size_t PARTICLE_SYSTEMS_RESERVED = 32;
  constexpr size_t PARTICLES_RESERVED = 1024;
  backend_->particleOrder.reserve(PARTICLE_SYSTEMS_RESERVED);
  // Four vertices per particle, so this is room for 1024 quads.
  backend_->particleVertices.reserve(PARTICLES_RESERVED * 4);
}

Renderer::~Renderer() {
  // A mesh renderer that outlives this object must not keep an index into a list that is gone; -1
  // means not registered.
  for (MeshRenderer* r : meshRenderers_) r->registryIndex = -1;
  backend_->Free();
}

Renderer& Renderer::Get() { return Engine::Instance().GetSystem<Renderer>(); }

void Renderer::Register(MeshRenderer* renderer) {
  // The index doubles as the registered flag, so registering twice leaves one entry and needs no
  // search.
  if (renderer->registryIndex >= 0) return;
  renderer->registryIndex = static_cast<int>(meshRenderers_.size());
  meshRenderers_.push_back(renderer);
}

// Counts renderers as they are made, registered or not, and grows the lists ahead of drawing. From
// empty lists, the first renderer reserves 2 places, the third 6 and the seventh 14, so the fourth
// to sixth cause no growth.
void Renderer::NoteRendererMade() {
  ++renderersMade_;
  // Doubled, so that a scene's load grows the lists a few times rather than once per renderer,
  // and a renderer of two submeshes still finds room in the draw lists.
  const size_t room = 2 * renderersMade_;
  RenderBackend& b = *backend_;
  if (meshRenderers_.capacity() < renderersMade_) meshRenderers_.reserve(room);
  if (b.opaque.capacity() < renderersMade_) b.opaque.reserve(room);
  if (b.transparent.capacity() < renderersMade_) b.transparent.reserve(room);
  if (b.groups.capacity() < renderersMade_) b.groups.reserve(room);
  if (b.instances.capacity() < renderersMade_) b.instances.reserve(room);
}

void Renderer::NoteRendererGone() {
  // Capacity is kept for later renderers; the test stops an unmatched call from taking the count
  // below zero.
  if (renderersMade_ > 0) --renderersMade_;
}

void Renderer::Unregister(MeshRenderer* renderer) {
  int index = renderer->registryIndex;
  // Checks that the slot really holds this renderer, so a stale index or a second call cannot
  // remove another one.
  if (index < 0 || index >= static_cast<int>(meshRenderers_.size()) || meshRenderers_[static_cast<size_t>(index)] != renderer) return;
  // The last entry fills the gap, which makes removal constant-time but changes the list order:
  // removing B from A, B, C, D leaves A, D, C, with D now at index 1.
  meshRenderers_[static_cast<size_t>(index)] = meshRenderers_.back();
  meshRenderers_[static_cast<size_t>(index)]->registryIndex = index;
  meshRenderers_.pop_back();
  // Must come last. When the renderer is itself the final entry, the line that updates the moved
  // entry's index has just written its old index back.
  renderer->registryIndex = -1;
}

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  // Keeps the order of the remaining entries, unlike the swap used for mesh renderers. That
  // matters for lights, where RenderCamera takes the first match.
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

void Renderer::Register(Camera* camera) { AddOnce(cameras_, camera); }
void Renderer::Unregister(Camera* camera) { RemoveItem(cameras_, camera); }
void Renderer::Register(Light* light) { AddOnce(lights_, light); }
void Renderer::Unregister(Light* light) { RemoveItem(lights_, light); }
void Renderer::Register(ParticleSystem* particles) {
  AddOnce(particles_, particles);
  // Gets this system's program at registration, then those of systems noted as made, so that they
  // are at hand before their first particle is drawn.
  WarmProgram(*particles);
  WarmMadePrograms();
}
void Renderer::NoteParticlesMade(ParticleSystem* particles) {
  particlesMade_.push_back(particles);
  madeSinceWarm_ = true;
  // particles_ is given room when systems are made, so that registering one later, during play,
  // need not grow it.
  if (particles_.capacity() < particlesMade_.size()) particles_.reserve(2 * particlesMade_.size());
}
void Renderer::NoteParticlesGone(ParticleSystem* particles) { RemoveItem(particlesMade_, particles); }
void Renderer::Unregister(ParticleSystem* particles) { RemoveItem(particles_, particles); }
void Renderer::AddOverlay(OverlayDrawer* drawer) {
  if (drawer) AddOnce(overlays_, drawer);
}
void Renderer::RemoveOverlay(OverlayDrawer* drawer) { RemoveItem(overlays_, drawer); }

// Registering a path again replaces the table's entry; holders of the old asset keep theirs
// through their shared pointer.
void Renderer::RegisterTexture(std::string path, std::shared_ptr<Texture> texture) { textures_[std::move(path)] = std::move(texture); }
void Renderer::RegisterSprite(std::string path, std::shared_ptr<Sprite> sprite) { sprites_[std::move(path)] = std::move(sprite); }
void Renderer::RegisterMesh(std::string path, std::shared_ptr<Mesh> mesh) { meshes_[std::move(path)] = std::move(mesh); }
void Renderer::RegisterMaterial(std::string path, std::shared_ptr<Material> material) {
  materials_[std::move(path)] = std::move(material);
}

namespace {
template <class T>
std::shared_ptr<T> LoadAsset(const std::unordered_map<std::string, std::shared_ptr<T>>& table, std::string_view path,
                             const char* kind) {
  auto it = table.find(std::string(path));
  // A path registered with a null asset counts as not found, so callers get either a usable
  // pointer or null with a warning.
  if (it != table.end() && it->second) return it->second;
  Log::Warning(std::string(kind) + " not found: " + std::string(path));
  return nullptr;
}
}  // namespace

std::shared_ptr<Texture> Renderer::LoadTexture(std::string_view path) const { return LoadAsset(textures_, path, "Texture"); }
std::shared_ptr<Sprite> Renderer::LoadSprite(std::string_view path) const { return LoadAsset(sprites_, path, "Sprite"); }
std::shared_ptr<Mesh> Renderer::LoadMesh(std::string_view path) const { return LoadAsset(meshes_, path, "Mesh"); }
std::shared_ptr<Material> Renderer::LoadMaterial(std::string_view path) const {
  return LoadAsset(materials_, path, "Material");
}
// Asks without the warning LoadSprite logs for an unknown path.
bool Renderer::HasSprite(std::string_view path) const { return sprites_.count(std::string(path)) != 0; }

void Renderer::ReportFatal(const std::string& message) {
  Log::Error(message);
  // The closing line is logged for the first fatal error only, while each message itself is
  // logged. Once fatal_ is set, OnRender, RenderCamera, RunCommands and DrawUI return early.
  if (!fatal_) Log::Error("Rendering cannot go on; the game stops.");
  fatal_ = true;
  if (Engine::HasInstance()) Engine::Instance().RequestQuit(1);
}

void OverlayContext::Draw(const DrawList& list) { renderer_.DrawUI(list, width_, height_); }

// --- GL state helpers ------------------------------------------------------------------------------

namespace {

// Sets blending and depth writes together, skipping the work when the mode is already in force.
// Code that changes GL_BLEND or the depth mask directly must set b.blend to -1, or this early
// return would keep the wrong state.
void ApplyBlend(RenderBackend& b, BlendMode mode) {
  int m = static_cast<int>(mode);
  if (b.blend == m) return;
  b.blend = m;
  switch (mode) {
    case BlendMode::OPAQUE:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::ALPHA:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage accumulates in the target: a source alpha of
      // 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Blended surfaces are still depth tested but write no depth, so they do not hide blended
      // ones drawn after them.
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::ADDITIVE:
      glEnable(GL_BLEND);
      // Adds colour scaled by source alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

void SendValue(GLint location, ShaderPropertyType type, const glm::vec4& v) {
  // A location of -1 means the program has no such active uniform, as when the GLSL compiler
  // dropped it; that is normal and not reported.
  if (location < 0) return;
  if (type == ShaderPropertyType::FLOAT) {
    glUniform1f(location, v.x);
  } else {
    glUniform4fv(location, 1, glm::value_ptr(v));
  }
}

void BindTexture(int unit, const Texture* texture) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  unsigned handle = texture ? texture->Handle() : 0;
  // White stands in for a missing texture or one without a GL object, so a shader that multiplies
  // by the sample keeps its colour.
  if (!handle) handle = Texture::White()->Handle();
  // The unit is selected again because Handle() may make GL objects on first use and could leave
  // another unit active.
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, handle);
}

// Binds the program of `material` (or the replacement shader) with the camera's and the
// renderer-wide values, then the material's own. Returns false when it cannot draw.
bool BindMaterial(RenderBackend& b, const Material& material, RenderStats& stats, bool world,
                  const Texture* fallbackMainTexture = nullptr) {
  // A replacement changes the shader alone: keywords, property values and blend mode still come
  // from the material.
  Shader* shader = b.replacement ? const_cast<Shader*>(b.replacement) : material.GetShader().get();
  if (!shader) return false;
  GLuint program = shader->Program(shader->VariantMask(material.Keywords()));
  if (!program) return false;
  if (program != b.program) {
    glUseProgram(program);
    b.program = program;
    // Uniform values belong to a program, so after a switch the material's values must be sent
    // again even if it is the same material.
    b.boundMaterial = nullptr;
    ++stats.shaderSwitches;
    if (world) {
      glUniformMatrix4fv(shader->UniformLocation(program, "u_ViewProj"), 1, GL_FALSE, glm::value_ptr(b.viewProj));
      glUniform3fv(shader->UniformLocation(program, "u_CameraPos"), 1, glm::value_ptr(b.cameraPos));
      glUniform3fv(shader->UniformLocation(program, "u_CameraForward"), 1, glm::value_ptr(b.cameraForward));
      glUniform3fv(shader->UniformLocation(program, "u_LightDir"), 1, glm::value_ptr(b.lightDir));
      glUniform3fv(shader->UniformLocation(program, "u_LightColor"), 1, glm::value_ptr(b.lightColor));
      glUniform3fv(shader->UniformLocation(program, "u_Ambient"), 1, glm::value_ptr(b.ambient));
    }
    // Globals, like the camera and light values, are sent on a program switch only; a global
    // changed in mid-pass reaches a program when it is next selected.
    for (const ShaderGlobals::Value& g : ShaderGlobals::Current().values) {
      SendValue(shader->UniformLocation(program, g.id), g.isFloat ? ShaderPropertyType::FLOAT : ShaderPropertyType::VECTOR,
                g.value);
    }
  }
  // With a fallback texture the values are sent each time, since the texture in use depends on the
  // caller and not just on the material and its version.
  if (b.boundMaterial == &material && b.boundVersion == material.Version() && !fallbackMainTexture) return true;
  b.boundMaterial = &material;
  b.boundVersion = material.Version();
  // Units are handed out in property order to textures the program really uses, so unused ones
  // take no unit and the numbers may differ between programs.
  int unit = 0;
  for (const ShaderProperty& p : shader->Properties()) {
    int id = Shader::PropertyToID(p.name);
    GLint location = shader->UniformLocation(program, id);
    if (location < 0) continue;
    if (p.type == ShaderPropertyType::TEXTURE) {
      const Texture* texture = material.GetTexture(id).get();
      if (!texture && id == kMainTexId) texture = fallbackMainTexture;
      BindTexture(unit, texture);
      glUniform1i(location, unit);
      ++unit;
    } else {
      // A value the material does not set falls back to the shader's default. It has to be sent,
      // as the program still holds what the previous material left there.
      SendValue(location, p.type, material.HasParameter(id) ? material.GetVector(id) : p.defaultValue);
    }
  }
  // Values the shader does not declare but may still read (custom shaders).
  for (const Material::Parameter& p : material.Parameters()) {
    if (shader->HasProperty(p.id)) continue;
    GLint location = shader->UniformLocation(program, p.id);
    if (location < 0) continue;
    if (p.type == ShaderPropertyType::TEXTURE) {
      BindTexture(unit, p.texture.get());
      glUniform1i(location, unit);
      ++unit;
    } else {
      SendValue(location, p.type, p.value);
    }
  }
  BlendMode mode = material.GetBlendMode();
  // A material that counts as transparent yet has the opaque mode is alpha blended, in keeping
  // with CollectDraws, which sorts it among the transparent items.
  if (mode == BlendMode::OPAQUE && material.IsTransparent()) mode = BlendMode::ALPHA;
  ApplyBlend(b, mode);
  return true;
}

// Feeds the model matrix as four vec4 columns at locations 4 to 7, advancing once per instance.
// The mesh's vertex array must be bound first, because the pointers are recorded in it.
void SetInstanceAttributes(GLuint buffer, size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(4 + i);
    // OpenGL ES 3.0 has no base instance for draws, so the start is put into the byte offset: for
    // firstInstance 3 the columns begin at 192, 208, 224 and 240.
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<void*>(firstInstance * sizeof(glm::mat4) + i * sizeof(glm::vec4)));
    glVertexAttribDivisor(4 + i, 1);
  }
}

bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.material == b.material && a.mesh == b.mesh && a.submesh == b.submesh;
}

}  // namespace

// --- frame ---------------------------------------------------------------------------------------

void Renderer::OnRender() {
  // Keeps what was counted since the last call, including cameras or UI drawn directly between
  // frames. If this frame is skipped below, that is what lastStats_ shows.
  lastStats_ = stats_;
  stats_.Reset();
  // In the frame that made them (a level's load), drawn or not: their materials are set by then.
  if (madeSinceWarm_ && !fatal_) WarmMadePrograms();
  if (!drawEveryFrame || fatal_ || !GraphicsContext::HasContext()) return;
  RenderBackend& b = *backend_;
  b.Ensure();

  b.cameraOrder.clear();
  for (Camera* c : cameras_) {
    if (c->IsActiveAndEnabled()) b.cameraOrder.push_back(c);
  }
  // Lower depth is drawn first, so a camera with a higher depth ends up on top where their areas
  // overlap.
  InsertionSort(b.cameraOrder, [](Camera* x, Camera* y) { return x->depth < y->depth; });
  for (Camera* c : b.cameraOrder) {
    RenderCamera(*c);
    if (fatal_) return;
  }

  if (!overlays_.empty()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::Width(), Screen::Height());
    // Sorted and walked as a copy, so a drawer that changes overlays_ does not disturb the loop;
    // one added while drawing waits for the next frame. The copy may hold pointers already
    // removed, hence the search before each use.
    b.overlayOrder = overlays_;
    InsertionSort(b.overlayOrder, [](OverlayDrawer* x, OverlayDrawer* y) { return x->OverlayOrder() < y->OverlayOrder(); });
    OverlayContext context(*this, Screen::Width(), Screen::Height());
    for (OverlayDrawer* d : b.overlayOrder) {
      // A drawer may remove itself (or another) while drawing.
      if (std::find(overlays_.begin(), overlays_.end(), d) == overlays_.end()) continue;
      d->DrawOverlay(context);
    }
  }
  RenderTexture* active = RenderTexture::Active();
  // Leaves the target that draws outside a camera expect bound, rather than the one used last
  // here.
  glBindFramebuffer(GL_FRAMEBUFFER, active ? active->DrawFramebuffer() : 0);
  lastStats_ = stats_;
}

// --- one camera ----------------------------------------------------------------------------------

namespace {

struct Frustum {
  glm::vec4 planes[6];
  // Builds the six clip planes from the rows of a view-projection matrix. glm stores columns, so
  // row i is gathered from element i of each column. A point is inside a plane when dot(plane.xyz,
  // point) + plane.w is at least 0.
  void From(const glm::mat4& m) {
    glm::vec4 rows[4];
    for (int i = 0; i < 4; ++i) rows[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    planes[0] = rows[3] + rows[0];
    planes[1] = rows[3] - rows[0];
    planes[2] = rows[3] + rows[1];
    planes[3] = rows[3] - rows[1];
    planes[4] = rows[3] + rows[2];
    planes[5] = rows[3] - rows[2];
  }
  bool Visible(const glm::vec3& c, float r) const {
    for (const glm::vec4& p : planes) {
      // The planes are not normalised, so the radius is scaled by the normal's length instead. For
      // plane (2, 0, 0, 4), centre x -3 and radius 1, the left side is -2 and the limit -2: the
      // sphere just touches and stays visible.
      if (glm::dot(glm::vec3(p), c) + p.w < -r * glm::length(glm::vec3(p))) return false;
    }
    return true;
  }
};

}  // namespace

// Fills the sorted item lists and the groups for one camera and returns how many groups are
// opaque. It also empties the instance list, which RenderCamera then fills in group order.
size_t Renderer::CollectDraws(const Camera& camera) {
  RenderBackend& b = *backend_;
  b.viewProj = camera.ViewProjectionMatrix();
  b.cameraPos = camera.GetNode()->Position();
  b.cameraForward = glm::normalize(camera.GetNode()->Forward());
  b.opaque.clear();
  b.transparent.clear();
  Frustum frustum;
  frustum.From(b.viewProj);
  // A null shift means none is set or Prepare() declined for this camera, and culling then uses
  // the plain bounds.
  const DrawnShift* shift = drawnShift && drawnShift->Prepare() ? drawnShift.get() : nullptr;
  for (MeshRenderer* r : meshRenderers_) {
    Node* node = r->GetNode();
    if (!camera.SeesLayer(node->layer)) continue;
    const std::shared_ptr<Mesh>& mesh = r->GetMesh();
    const auto& materials = r->SharedMaterials();
    if (!mesh || mesh->Data().Empty() || materials.empty() || !materials[0]) {
      // Warned once per renderer, since this is reached for every camera in every frame.
      if (!r->warnedMissing) {
        r->warnedMissing = true;
        Log::Warning("MeshRenderer on " + node->Name() + " has no " + (mesh && !mesh->Data().Empty() ? "material" : "mesh") +
                     "; nothing is drawn");
      }
      continue;
    }
    glm::mat4 model = node->WorldMatrix();
    Bounds bounds = mesh->GetBounds().Transformed(model);
    float distance = glm::dot(bounds.center - b.cameraPos, b.cameraForward);
    glm::vec3 center = bounds.center;
    if (shift) {
      // Only the centre used for culling moves; the model matrix and the sorting distance stay
      // unshifted. Bounds centred behind the camera take the shift for distance 0.
      const glm::vec2 moved = shift->At(std::max(distance, 0.0f));
      center.x += moved.x;
      center.y += moved.y;
    }
    // The sphere around the box is tested: extents (3, 4, 0) give radius 5. It is larger than the
    // box, so some renderers just out of view are still drawn.
    if (!frustum.Visible(center, glm::length(bounds.extents))) {
      ++stats_.culled;
      continue;
    }
    ++stats_.renderers;
    size_t submeshes = mesh->SubMeshCount();
    // Submesh i uses material i. Submeshes without a material are left out and surplus materials
    // are ignored: three submeshes with two materials give two items.
    for (size_t i = 0; i < submeshes && i < materials.size(); ++i) {
      const Material* material = materials[i].get();
      if (!material) continue;
      // The two list sizes added together number the items 0, 1, 2 and so on across both lists, so
      // no two items of a camera share an order value.
      DrawItem item{material, mesh.get(), static_cast<uint32_t>(i), material->GetRenderQueue(), distance,
                    static_cast<uint32_t>(b.opaque.size() + b.transparent.size()), model};
      (material->IsTransparent() ? b.transparent : b.opaque).push_back(item);
    }
  }

  // Opaque: group equal (material, mesh, submesh), then draw groups nearest first.
  std::sort(b.opaque.begin(), b.opaque.end(), [](const DrawItem& x, const DrawItem& y) {
    if (x.queue != y.queue) return x.queue < y.queue;
    // Creation numbers, not addresses, so the order (and so the pixels where surfaces meet)
    // is the same in every run.
    if (x.material != y.material) return x.material->Serial() < y.material->Serial();
    if (x.mesh != y.mesh) return x.mesh->Serial() < y.mesh->Serial();
    if (x.submesh != y.submesh) return x.submesh < y.submesh;
    // Nearest first within equal items, so the first item of a run supplies the distance for its
    // group.
    if (x.distance != y.distance) return x.distance < y.distance;
    // std::sort does not keep equal elements in place; the unique order value settles what is
    // left.
    return x.order < y.order;
  });
  b.groups.clear();
  b.instances.clear();
  for (size_t i = 0; i < b.opaque.size();) {
    size_t j = i + 1;
    while (j < b.opaque.size() && SameBatch(b.opaque[i], b.opaque[j])) ++j;
    // With material A at distances 5 and 2 and B at 3, the items sort to A2, A5, B3 and make two
    // groups: A with count 2 and nearest 2, and B with count 1 and nearest 3.
    b.groups.push_back(DrawGroup{i, j - i, b.opaque[i].distance, b.opaque[i].queue});
    i = j;
  }
  std::sort(b.groups.begin(), b.groups.end(), [](const DrawGroup& x, const DrawGroup& y) {
    if (x.queue != y.queue) return x.queue < y.queue;
    // Near groups go first within a queue, so their depth can reject hidden pixels of the groups
    // behind them.
    if (x.nearest != y.nearest) return x.nearest < y.nearest;
    return x.first < y.first;
  });
  // Taken before transparent groups are appended; from here on this number separates the two
  // kinds.
  const size_t opaqueGroups = b.groups.size();
  // Transparent: farthest first; neighbours that match still share a draw.
  std::sort(b.transparent.begin(), b.transparent.end(), [](const DrawItem& x, const DrawItem& y) {
    if (x.queue != y.queue) return x.queue < y.queue;
    // Blending needs back-to-front order, so distance outranks material here. A9, A7, B5, A3
    // become three draws, because joining the last A to the others would draw it before B.
    if (x.distance != y.distance) return x.distance > y.distance;
    return x.order < y.order;
  });
  for (size_t i = 0; i < b.transparent.size();) {
    size_t j = i + 1;
    while (j < b.transparent.size() && SameBatch(b.transparent[i], b.transparent[j])) ++j;
    b.groups.push_back(DrawGroup{i, j - i, b.transparent[i].distance, b.transparent[i].queue});
    i = j;
  }
  b.opaqueGroups = opaqueGroups;
  return opaqueGroups;
}

void Renderer::RenderCamera(Camera& camera, const std::shared_ptr<Shader>& replacement) {
  if (fatal_ || !GraphicsContext::HasContext() || !camera.GetNode()) return;
  RenderBackend& b = *backend_;
  b.Ensure();
  ++stats_.cameras;

  // Target and viewport.
  const std::shared_ptr<RenderTexture>& target = camera.TargetTexture();
  GLuint framebuffer = 0;
  if (target) {
    framebuffer = target->DrawFramebuffer();
    // The target could not give a framebuffer; going on with 0 would draw this camera onto the
    // screen.
    if (!framebuffer) return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  Rect pixels = camera.PixelRect();
  GLint vx = static_cast<GLint>(std::lround(pixels.x)), vy = static_cast<GLint>(std::lround(pixels.y));
  GLsizei vw = static_cast<GLsizei>(std::lround(pixels.width)), vh = static_cast<GLsizei>(std::lround(pixels.height));
  if (vw <= 0 || vh <= 0) return;
  glViewport(vx, vy, vw, vh);
  glDisable(GL_SCISSOR_TEST);
  if (camera.clearFlags != CameraClearFlags::NOTHING) {
    // glClear ignores the viewport, so the scissor confines it to this camera's rectangle and
    // leaves the neighbours of a split screen alone.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // glClear obeys the depth mask, and a blended draw may have left it off; the depth buffer
    // would then stay uncleared.
    glDepthMask(GL_TRUE);
    GLbitfield mask = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == CameraClearFlags::SOLID_COLOR) {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      mask |= GL_COLOR_BUFFER_BIT;
    }
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
  }

  // Camera and light values for the pass.
  b.ResetPassState();
  b.replacement = replacement.get();
  // Set before the BEFORE_OPAQUE buffers run, since their mesh commands need the camera values and
  // CollectDraws comes later.
  b.viewProj = camera.ViewProjectionMatrix();
  b.cameraPos = camera.GetNode()->Position();
  b.cameraForward = glm::normalize(camera.GetNode()->Forward());
  const Light* light = nullptr;
  for (const Light* l : lights_) {
    // The first registered light that is active and shares a layer bit with the camera lights the
    // whole pass; further lights are not used. Masks 0110 and 0100 share 0100, so they match.
    if (l->IsActiveAndEnabled() && (l->cullingMask & camera.cullingMask) != 0) {
      light = l;
      break;
    }
  }
  if (light) {
    b.lightDir = light->Direction();
    b.lightColor = glm::vec3(light->color) * light->intensity;
    b.ambient = glm::vec3(ambientColor);
  } else {
    // Without a light the world is drawn at full brightness, as if unlit.
    b.lightDir = glm::vec3(0.0f, -1.0f, 0.0f);
    b.lightColor = glm::vec3(0.0f);
    b.ambient = glm::vec3(1.0f);
  }
  glEnable(GL_DEPTH_TEST);
  // With less-or-equal, the later of two surfaces at the same depth wins, which is why the draw
  // order has to be the same in every run.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);

  auto runBuffers = [&](CameraEvent event) {
    for (const auto& buffer : camera.CommandBuffers(event)) {
      for (const CommandBuffer::Command& command : buffer->Commands()) {
        RunCommand(command, pixels);
      }
    }
  };
  runBuffers(CameraEvent::BEFORE_OPAQUE);

  size_t opaqueGroups = CollectDraws(camera);
  // One upload of every instance matrix, in draw order.
  for (size_t g = 0; g < b.groups.size(); ++g) {
    const std::vector<DrawItem>& items = g < opaqueGroups ? b.opaque : b.transparent;
    for (size_t k = 0; k < b.groups[g].count; ++k) b.instances.push_back(items[b.groups[g].first + k].model);
  }
  if (!b.instances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, b.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.instances.size() * sizeof(glm::mat4)), b.instances.data(),
                 GL_STREAM_DRAW);
  }
  size_t instanceCursor = 0;
  auto drawGroup = [&](size_t g) {
    const std::vector<DrawItem>& items = g < opaqueGroups ? b.opaque : b.transparent;
    const DrawGroup& group = b.groups[g];
    const DrawItem& item = items[group.first];
    size_t first = instanceCursor;
    // Advanced before the early returns: a group that cannot be drawn still has its matrices in
    // the buffer. Groups of 3, 1 and 2 items start at 0, 3 and 4 even if the second is skipped.
    instanceCursor += group.count;
    if (!BindMaterial(b, *item.material, stats_, true)) return;
    if (!item.mesh->Bind()) return;
    SetInstanceAttributes(b.instanceBuffer, first);
    SubMesh sub = item.mesh->Data().GetSubMesh(item.submesh);
    {
      HeapUsage::DriverCalls driver;
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)),
                              static_cast<GLsizei>(group.count));
    }
    ++stats_.drawCalls;
    if (group.count > 1) ++stats_.instancedDraws;
    // A submesh of 36 indices drawn for 5 renderers counts 36 / 3 * 5 = 60 triangles.
    stats_.triangles += static_cast<int>(sub.indexCount / 3 * group.count);
  };
  for (size_t g = 0; g < opaqueGroups; ++g) drawGroup(g);
  runBuffers(CameraEvent::AFTER_OPAQUE);
  for (size_t g = opaqueGroups; g < b.groups.size(); ++g) drawGroup(g);
  DrawParticles(camera);
  runBuffers(CameraEvent::AFTER_EVERYTHING);

  // With no vertex array bound, a later element buffer binding cannot alter a mesh's array.
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Blending was switched off directly, so the cached mode no longer holds.
  b.blend = -1;
  // The caller's shared pointer owns the shader; clearing this keeps later passes from using it or
  // pointing at a freed one.
  b.replacement = nullptr;
  if (target) target->Resolve();
  RenderTexture* active = RenderTexture::Active();
  glBindFramebuffer(GL_FRAMEBUFFER, active ? active->DrawFramebuffer() : 0);
}

// --- particles -----------------------------------------------------------------------------------

void Renderer::WarmMadePrograms() {
  // Cleared first; OnRender then does no warming until NoteParticlesMade sets it again.
  madeSinceWarm_ = false;
  for (const ParticleSystem* made : particlesMade_) WarmProgram(*made);
}

void Renderer::WarmProgram(const ParticleSystem& particles) {
  // The choice of material and the variant mask must match DrawParticles and BindMaterial, or a
  // different variant would be prepared from the one drawn.
  const Material* material = particles.material ? particles.material.get() : backend_->particleMaterial.get();
  if (Shader* shader = material ? material->GetShader().get() : nullptr) shader->Program(shader->VariantMask(material->Keywords()));
}

void Renderer::DrawParticles(Camera& camera) {
  RenderBackend& b = *backend_;
  b.particleOrder.clear();
  for (ParticleSystem* ps : particles_) {
    // Systems are chosen by particles, activity and layer, without a view test; GL clips what lies
    // off screen.
    if (ps->ParticleCount() == 0 || !ps->IsActiveAndEnabled() || !camera.SeesLayer(ps->GetNode()->layer)) continue;
    float d = glm::dot(ps->GetNode()->Position() - b.cameraPos, b.cameraForward);
    b.particleOrder.emplace_back(d, ps);
  }
  if (b.particleOrder.empty()) return;
  // Room for every particle the visible systems may hold, so that a growing cloud of smoke
  // does not grow the list frame by frame.
  size_t most = 0;
  // In vertices: systems allowing 100 and 50 particles reserve 600. A negative maximum counts as
  // 0.
  for (const auto& entry : b.particleOrder) most += static_cast<size_t>(std::max(0, entry.second->maxParticles)) * 4;
  b.particleVertices.reserve(most);
  // Farthest system first, by node position. Particles within a system keep the order of its own
  // list.
  InsertionSort(b.particleOrder, [](const auto& x, const auto& y) { return x.first > y.first; });
  // The camera's axes span the quads, so particles face the camera however their system is turned.
  glm::vec3 right = glm::normalize(camera.GetNode()->Right());
  glm::vec3 up = glm::normalize(camera.GetNode()->Up());
  glDisable(GL_CULL_FACE);

  for (size_t i = 0; i < b.particleOrder.size();) {
    const Material* material = b.particleOrder[i].second->material ? b.particleOrder[i].second->material.get()
                                                                   : b.particleMaterial.get();
    b.particleVertices.clear();
    size_t j = i;
    for (; j < b.particleOrder.size(); ++j) {
      ParticleSystem* ps = b.particleOrder[j].second;
      const Material* m = ps->material ? ps->material.get() : b.particleMaterial.get();
      // Only neighbours in depth order are joined into one draw; looking further for the same
      // material would break the back-to-front order.
      if (m != material) break;
      for (const ParticleSystem::Particle& p : ps->Particles()) {
        glm::vec3 c = ps->WorldPosition(p);
        float h = ps->CurrentSize(p) * 0.5f;
        Color32 color = ToColor32(ps->CurrentColor(p));
        glm::vec3 r = right * h, u = up * h;
        // Corners run counter-clockwise from bottom left. A size of 2 gives h = 1, so the quad
        // reaches one unit each way from its centre.
        b.particleVertices.push_back({c - r - u, color, {0.0f, 0.0f}});
        b.particleVertices.push_back({c + r - u, color, {1.0f, 0.0f}});
        b.particleVertices.push_back({c + r + u, color, {1.0f, 1.0f}});
        b.particleVertices.push_back({c - r + u, color, {0.0f, 1.0f}});
      }
      stats_.particles += static_cast<int>(ps->ParticleCount());
    }
    size_t quads = b.particleVertices.size() / 4;
    i = j;
    if (quads == 0) continue;
    // Materials without a texture draw the soft dot.
    if (!BindMaterial(b, *material, stats_, true, b.particleDot.get())) continue;
    // The dot may be bound in place of the material's own texture, and the cache does not record
    // that.
    b.boundMaterial = nullptr;  // bound with the fallback: rebind for meshes
    glBindVertexArray(b.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, b.particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.particleVertices.size() * sizeof(ParticleVertex)),
                 b.particleVertices.data(), GL_STREAM_DRAW);
    if (quads > b.particleIndexQuads) {
      // Room for every particle the visible systems may hold; written a chunk at a time from
      // the stack, as the first smoke of a run is drawn while driving.
      const size_t n = std::max({quads, b.particleIndexQuads * 2, b.particleVertices.capacity() / 4});
      constexpr size_t CHUNK = 256;
      uint32_t chunk[CHUNK * 6];
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.particleIbo);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * 6 * sizeof(uint32_t)), nullptr, GL_STATIC_DRAW);
      // For n = 600 the chunks hold 256, 256 and 88 quads.
      for (size_t first = 0; first < n; first += CHUNK) {
        const size_t count = std::min(CHUNK, n - first);
        for (size_t q = 0; q < count; ++q) {
          // Two triangles share a diagonal: quad 2 has vertices 8 to 11 and indices 8, 9, 10 and
          // 8, 10, 11. The pattern does not depend on the particles, so the buffer serves later
          // draws unchanged.
          uint32_t v = static_cast<uint32_t>((first + q) * 4);
          uint32_t* o = &chunk[q * 6];
          o[0] = v; o[1] = v + 1; o[2] = v + 2; o[3] = v; o[4] = v + 2; o[5] = v + 3;
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first * 6 * sizeof(uint32_t)),
                        static_cast<GLsizeiptr>(count * 6 * sizeof(uint32_t)), chunk);
      }
      b.particleIndexQuads = n;
    }
    {
      HeapUsage::DriverCalls driver;
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(quads * 2);
  }
  glEnable(GL_CULL_FACE);
}

// --- command lists and blits ---------------------------------------------------------------------

void Renderer::RunCommand(const CommandBuffer::Command& command, const Rect& pixels) {
  RenderBackend& b = *backend_;
  switch (command.kind) {
    case CommandBuffer::Kind::BLIT: {
      if (!command.texture) {
        Log::Warning("Blit without a texture; nothing is drawn");
        return;
      }
      GLuint program = b.blitShader ? b.blitShader->Program(0) : 0;
      if (!program) return;
      glUseProgram(program);
      // The blit program was selected without BindMaterial, so the cache must not claim another
      // one is current. This also marks the blend mode unknown, which covers the
      // glDisable(GL_BLEND) below.
      b.ResetPassState();
      glUniform4f(b.blitShader->UniformLocation(program, "u_ScaleOffset"), command.scale.x, command.scale.y,
                  command.offset.x, command.offset.y);
      BindTexture(0, command.texture.get());
      glUniform1i(b.blitShader->UniformLocation(program, kMainTexId), 0);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDisable(GL_BLEND);
      glDepthMask(GL_FALSE);
      glBindVertexArray(b.blitVao);
      {
        HeapUsage::DriverCalls driver;
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
      }
      ++stats_.drawCalls;
      stats_.triangles += 2;
      glEnable(GL_DEPTH_TEST);
      glEnable(GL_CULL_FACE);
      glDepthMask(GL_TRUE);
      break;
    }
    case CommandBuffer::Kind::CLEAR: {
      GLbitfield mask = 0;
      if (command.clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
      if (command.clearColor) mask |= GL_COLOR_BUFFER_BIT;
      glClearColor(command.color.r, command.color.g, command.color.b, command.color.a);
      glDepthMask(GL_TRUE);
      // The depth mask was just turned on behind the cache. If alpha mode stayed recorded, the
      // next alpha material would skip ApplyBlend and write depth.
      b.blend = -1;
      if (mask) glClear(mask);
      break;
    }
    case CommandBuffer::Kind::MESH: {
      if (!command.mesh || !command.material) {
        Log::Warning("DrawMesh without a mesh or material; nothing is drawn");
        return;
      }
      if (!BindMaterial(b, *command.material, stats_, true) || !command.mesh->Bind()) return;
      glBindBuffer(GL_ARRAY_BUFFER, b.singleInstanceBuffer);
      glBufferData(GL_ARRAY_BUFFER, sizeof(glm::mat4), glm::value_ptr(command.matrix), GL_STREAM_DRAW);
      SetInstanceAttributes(b.singleInstanceBuffer, 0);
      // One matrix and one material serve all submeshes of the mesh, unlike a MeshRenderer with a
      // material for each.
      for (size_t i = 0; i < command.mesh->SubMeshCount(); ++i) {
        SubMesh sub = command.mesh->Data().GetSubMesh(i);
        {
          HeapUsage::DriverCalls driver;
          glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)), 1);
        }
        ++stats_.drawCalls;
      }
      break;
    }
    case CommandBuffer::Kind::UI:
      if (command.list) {
        DrawUI(*command.list, static_cast<int>(pixels.width), static_cast<int>(pixels.height));
        b.ResetPassState();
        // DrawUI leaves depth testing and culling off, and the world draws that may follow need
        // both.
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
      }
      break;
  }
}

// Binds no framebuffer and sets no viewport, so the caller chooses where this draws. The size
// given serves UI commands only, and mesh commands use the camera and light values left by the
// last camera pass.
void Renderer::RunCommands(const CommandBuffer& buffer, int width, int height) {
  if (fatal_ || !GraphicsContext::HasContext()) return;
  backend_->Ensure();
  backend_->ResetPassState();
  Rect pixels(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  for (const CommandBuffer::Command& command : buffer.Commands()) RunCommand(command, pixels);
  glBindVertexArray(0);
  backend_->ResetPassState();
}

// --- UI lists ------------------------------------------------------------------------------------

void Renderer::DrawUI(const DrawList& list, int width, int height) {
  if (fatal_ || list.Empty() || !GraphicsContext::HasContext()) return;
  RenderBackend& b = *backend_;
  b.Ensure();
  glBindVertexArray(b.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, b.uiVbo);
  // The whole list is uploaded once; the commands then draw ranges of its index buffer.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UIVertex)), list.Vertices().data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.uiIbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(uint32_t)),
               list.Indices().data(), GL_STREAM_DRAW);
  glm::mat4 projection = list.HasProjection()
                             ? list.Projection()
                             : glm::ortho(0.0f, static_cast<float>(std::max(width, 1)), 0.0f,
                                          static_cast<float>(std::max(height, 1)), -1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // Blend state is set here for the whole list; the materials' own blend modes are not consulted.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  GLuint currentProgram = 0;
  bool scissor = false;
  for (const DrawCommand& command : list.Commands()) {
    if (command.indexCount == 0) continue;
    // The command's own material wins; otherwise a separate alpha texture selects the material
    // that reads it.
    const Material& material = command.material      ? *command.material
                               : command.alphaTexture ? *b.uiAlphaSplitMaterial
                                                      : *b.uiMaterial;
    Shader* shader = material.GetShader().get();
    if (!shader) continue;
    GLuint program = shader->Program(shader->VariantMask(material.Keywords()));
    if (!program) {
      // Leaves the loop instead of returning, so that the GL state is still restored below.
      if (fatal_) break;
      continue;
    }
    if (program != currentProgram) {
      glUseProgram(program);
      currentProgram = program;
      // The projection is the same for the whole list, so sending it on a program change is
      // enough.
      glUniformMatrix4fv(shader->UniformLocation(program, "u_Projection"), 1, GL_FALSE, glm::value_ptr(projection));
    }
    BindTexture(0, command.texture ? command.texture : material.GetMainTexture().get());
    glUniform1i(shader->UniformLocation(program, kMainTexId), 0);
    GLint alphaLocation = shader->UniformLocation(program, kAlphaTexId);
    if (alphaLocation >= 0) {
      BindTexture(1, command.alphaTexture ? command.alphaTexture : material.GetTexture(kAlphaTexId).get());
      glUniform1i(alphaLocation, 1);
      // Back to unit 0, so that the alpha texture's unit does not stay the active one.
      glActiveTexture(GL_TEXTURE0);
    }
    glm::vec4 tint = material.HasParameter(kColorId) ? material.GetColor(kColorId) : Colors::WHITE;
    glUniform4fv(shader->UniformLocation(program, kColorId), 1, glm::value_ptr(tint));
    if (command.clipped) {
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      // Rounded outwards so that partly covered pixels stay: x 10.4 to 30.6 becomes 10 to 31, a
      // width of 21. glScissor takes framebuffer pixels, so clip rectangles have to be in those
      // whatever the projection.
      GLint x0 = static_cast<GLint>(std::floor(command.clip.x)), y0 = static_cast<GLint>(std::floor(command.clip.y));
      GLint x1 = static_cast<GLint>(std::ceil(command.clip.XMax())), y1 = static_cast<GLint>(std::ceil(command.clip.YMax()));
      // An inverted clip becomes empty; glScissor rejects a negative size and would leave the
      // previous rectangle in force.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    {
      HeapUsage::DriverCalls driver;
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(command.indexStart) * sizeof(uint32_t)));
    }
    ++stats_.drawCalls;
    ++stats_.uiCommands;
    stats_.triangles += static_cast<int>(command.indexCount / 3);
  }
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  // Program, textures and blending were set without the cache, so a world draw that follows must
  // start afresh.
  b.ResetPassState();
}

}  // namespace engine

namespace engine {
// Counts opaque and transparent groups of the camera collected last; the list stays until the next
// CollectDraws.
size_t Renderer::DrawGroupCount() const { return backend_->groups.size(); }
}  // namespace engine
