#pragma once
// A material: a shader plus named parameter values (colours, floats, vectors, textures), a
// render queue, a blend mode and a keyword set. Copying a material makes an independent
// instance (what MeshRenderer::GetMaterial hands out so one object can change its look alone).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/RenderSerial.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

/// Standard render queue values: lower draws first. Queues from TRANSPARENT up are sorted
/// back to front and blended.
namespace RenderQueue {
inline constexpr int BACKGROUND = 1000;
inline constexpr int GEOMETRY = 2000;
inline constexpr int ALPHA_TEST = 2450;
inline constexpr int TRANSPARENT = 3000;
inline constexpr int OVERLAY = 4000;
}  // namespace RenderQueue

class Material {
 public:
  /// A material drawing with `shader` (null: nothing is drawn and a warning is logged once).
  explicit Material(std::shared_ptr<Shader> shader, std::string name = "Material");
  /// An independent copy (same shader, same values).
  Material(const Material& other);
  Material& operator=(const Material&) = delete;
  ~Material();

  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader, std::string name = "Material") {
    return std::make_shared<Material>(std::move(shader), std::move(name));
  }
  /// A material with the built-in shader of that name (see Shader::Find).
  static std::shared_ptr<Material> Create(std::string_view shaderName, std::string name = "Material");
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);

  // --- parameters ---------------------------------------------------------------------------
  /// True when the shader declares the parameter or a value was set on this material.
  bool HasParameter(std::string_view name) const;
  bool HasParameter(int id) const;
  /// Same as HasParameter (the name game code knows from shader properties).
  bool HasProperty(std::string_view name) const { return HasParameter(name); }

  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  /// The set value, else the shader's default, else 0.
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  void SetVector(std::string_view name, const glm::vec4& value);
  void SetVector(int id, const glm::vec4& value);
  glm::vec4 GetVector(std::string_view name) const;
  glm::vec4 GetVector(int id) const;
  void SetColor(std::string_view name, const Color& value);
  void SetColor(int id, const Color& value);
  Color GetColor(std::string_view name) const;
  Color GetColor(int id) const;
  /// Sets a texture parameter; null clears it (drawn as white).
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  void SetTexture(int id, std::shared_ptr<Texture> texture);
  /// The set texture or null.
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  std::shared_ptr<Texture> GetTexture(int id) const;
  /// Scale (xy) and offset (zw) of a texture parameter's coordinates, "<name>_ST".
  void SetTextureScaleOffset(std::string_view name, const glm::vec2& scale, const glm::vec2& offset);

  /// "_Color" shortcuts.
  Color GetMainColor() const;
  void SetMainColor(const Color& color);
  /// "_MainTex" shortcuts.
  std::shared_ptr<Texture> GetMainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);

  // --- state --------------------------------------------------------------------------------
  /// The queue set on the material, else the shader's default.
  int GetRenderQueue() const;
  /// -1 returns to the shader's default.
  void SetRenderQueue(int queue) { renderQueue_ = queue; ++version_; }
  BlendMode GetBlendMode() const;
  /// Overrides the shader's blend mode.
  void SetBlendMode(BlendMode mode) { blend_ = static_cast<int>(mode); ++version_; }
  /// Sorted back to front and blended: a transparent queue, a blending mode, or an opaque
  /// material faded below full alpha ("_Color" alpha or "_Transparency" below 1).
  bool IsTransparent() const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& Keywords() const { return keywords_; }

  /// Changes whenever anything on the material changes.
  uint64_t Version() const { return version_; }
  /// Creation number (a copy gets its own): the renderer's stable sort key.
  uint64_t Serial() const { return serial_; }

  /// One set value (used by the renderer to send uniforms).
  struct Parameter {
    int id = -1;
    ShaderPropertyType type = ShaderPropertyType::FLOAT;
    glm::vec4 value{0.0f};
    std::shared_ptr<Texture> texture;
  };
  const std::vector<Parameter>& Parameters() const { return parameters_; }

 private:
  Parameter& Slot(int id, ShaderPropertyType type);
  const Parameter* FindParameter(int id) const;
  std::string name_;
  std::shared_ptr<Shader> shader_;
  std::vector<Parameter> parameters_;
  std::vector<std::string> keywords_;
  int renderQueue_ = -1;
  int blend_ = -1;
  uint64_t version_ = 1;
  uint64_t serial_ = NextRenderSerial();
};

}  // namespace engine
