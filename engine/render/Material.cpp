/*
 * Stores a material's own values as a short list of parameters keyed by property id, layered over
 * the shader's defaults. The setters go through Slot, which finds or creates the entry and raises
 * the version; the vector getters look in the list first and then ask the shader. Queue and blend
 * mode follow the same pattern, with a negative number meaning not set. Overloads taking a name
 * turn it into an id and forward.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

namespace {
// Looked up once during static initialisation, so PropertyToID must be usable before main starts.
const int kColorId = Shader::PropertyToID("_Color");
const int kMainTexId = Shader::PropertyToID("_MainTex");
const int kTransparencyId = Shader::PropertyToID("_Transparency");
}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name_(std::move(name)), shader_(std::move(shader)) {}

// The version and serial are left out on purpose of being per object: the copy starts at version 1
// with a new serial. Shader and textures are shared with the source, while parameter values and
// keywords are separate.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      parameters_(other.parameters_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_),
      blend_(other.blend_) {}

Material::~Material() = default;

std::shared_ptr<Material> Material::Create(std::string_view shaderName, std::string name) {
  return std::make_shared<Material>(Shader::Find(shaderName), std::move(name));
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  shader_ = std::move(shader);
  ++version_;
}

const Material::Parameter* Material::FindParameter(int id) const {
  for (const Parameter& p : parameters_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// The version rises on each call, even if the caller then writes the same value. The reference is
// only good until another parameter is added, so callers write through it at once.
Material::Parameter& Material::Slot(int id, ShaderPropertyType type) {
  ++version_;
  for (Parameter& p : parameters_) {
    if (p.id == id) {
      // Only the type changes here; the entry's old value and texture stay until the caller
      // overwrites the one it sets.
      p.type = type;
      return p;
    }
  }
  parameters_.push_back(Parameter{id, type, glm::vec4(0.0f), nullptr});
  return parameters_.back();
}

bool Material::HasParameter(std::string_view name) const { return HasParameter(Shader::PropertyToID(name)); }

bool Material::HasParameter(int id) const {
  return (shader_ && shader_->HasProperty(id)) || FindParameter(id) != nullptr;
}

void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
// A float lives in x with the rest zero, which lets GetFloat read any parameter through GetVector;
// a vector (2, 3, 4, 5) reads as 2.
void Material::SetFloat(int id, float value) { Slot(id, ShaderPropertyType::FLOAT).value = glm::vec4(value, 0, 0, 0); }

float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
float Material::GetFloat(int id) const { return GetVector(id).x; }

void Material::SetVector(std::string_view name, const glm::vec4& value) { SetVector(Shader::PropertyToID(name), value); }
void Material::SetVector(int id, const glm::vec4& value) { Slot(id, ShaderPropertyType::VECTOR).value = value; }

glm::vec4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
glm::vec4 Material::GetVector(int id) const {
  if (const Parameter* p = FindParameter(id)) return p->value;
  if (shader_) {
    if (const ShaderProperty* prop = shader_->FindProperty(id)) return prop->defaultValue;
  }
  return glm::vec4(0.0f);
}

void Material::SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
void Material::SetColor(int id, const Color& value) { Slot(id, ShaderPropertyType::COLOR).value = value; }
Color Material::GetColor(std::string_view name) const { return GetVector(name); }
Color Material::GetColor(int id) const { return GetVector(id); }

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  SetTexture(Shader::PropertyToID(name), std::move(texture));
}
void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
  Slot(id, ShaderPropertyType::TEXTURE).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  return GetTexture(Shader::PropertyToID(name));
}
// The shader is not consulted, so null means either never set or cleared.
std::shared_ptr<Texture> Material::GetTexture(int id) const {
  const Parameter* p = FindParameter(id);
  return p ? p->texture : nullptr;
}

void Material::SetTextureScaleOffset(std::string_view name, const glm::vec2& scale, const glm::vec2& offset) {
  // Scale (2, 2) and offset (0.5, 0) for "_MainTex" are stored as "_MainTex_ST" = (2, 2, 0.5, 0).
  SetVector(std::string(name) + "_ST", glm::vec4(scale, offset));
}

Color Material::GetMainColor() const { return GetColor(kColorId); }
void Material::SetMainColor(const Color& color) { SetColor(kColorId, color); }
std::shared_ptr<Texture> Material::GetMainTexture() const { return GetTexture(kMainTexId); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexId, std::move(texture)); }

int Material::GetRenderQueue() const {
  // Zero counts as a set queue; only negative values fall through to the shader, and without a
  // shader the queue is GEOMETRY.
  if (renderQueue_ >= 0) return renderQueue_;
  return shader_ ? shader_->DefaultRenderQueue() : RenderQueue::GEOMETRY;
}

BlendMode Material::GetBlendMode() const {
  // The override is held as an int so that -1 can stand for none, which BlendMode itself need not
  // provide.
  if (blend_ >= 0) return static_cast<BlendMode>(blend_);
  return shader_ ? shader_->DefaultBlend() : BlendMode::OPAQUE;
}

bool Material::IsTransparent() const {
  if (GetRenderQueue() >= RenderQueue::TRANSPARENT || GetBlendMode() != BlendMode::OPAQUE) return true;
  // The HasParameter check matters because an absent parameter reads as 0 and would make the
  // material look fully faded. The 0.999 limit absorbs float error: 0.9995 still counts as opaque,
  // while a byte alpha of 254 (about 0.996) does not.
  if (HasParameter(kColorId) && GetColor(kColorId).a < 0.999f) return true;
  if (HasParameter(kTransparencyId) && GetFloat(kTransparencyId) < 0.999f) return true;
  return false;
}

void Material::EnableKeyword(std::string_view keyword) {
  // Keywords are kept unique and in the order they were enabled; the version rises only when the
  // set really changes.
  if (!IsKeywordEnabled(keyword)) {
    keywords_.emplace_back(keyword);
    ++version_;
  }
}

void Material::DisableKeyword(std::string_view keyword) {
  auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
  if (it != keywords_.end()) {
    // Erasing one entry is enough, since EnableKeyword never adds a duplicate.
    keywords_.erase(it);
    ++version_;
  }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
