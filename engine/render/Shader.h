#pragma once
// GLSL ES 3.00 shader programs with keyword variants, plus the renderer-wide shader switches
// (keywords such as "CURVE_ON", "FOG_ON") and global parameters ("_Curve", "_FogColor", ...).
//
// A shader declares its parameters (name, type, default) so that materials can answer
// HasParameter without a GL context, and the keywords it compiles variants for. Each variant is
// compiled on first use with "#define KEYWORD" lines for the keywords switched on globally or on
// the material. A compile or link failure is fatal for the game: it is logged as an error that
// names the shader, the stage and the GL log, and the engine is asked to quit.
//
// Globals live with the engine's Renderer system (a fresh engine starts with none switched on);
// without an engine they live in a process-wide fallback.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

class Texture;

enum class ShaderPropertyType { FLOAT, VECTOR, COLOR, TEXTURE };

/// A parameter a shader reads from materials: a uniform of the same name. Textures also get a
/// "<name>_ST" vec4 (scale xy, offset zw) uniform when the shader declares one.
struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::FLOAT;
  glm::vec4 defaultValue{0.0f};  // FLOAT: x; TEXTURE: unused (white)
};

/// How geometry drawn with a shader combines with the target by default (materials may override).
enum class BlendMode {
  OPAQUE,    // no blending, depth writes
  ALPHA,     // source-over, no depth writes
  ADDITIVE,  // colour added (src alpha scaled), no depth writes
};

class Shader {
 public:
  Shader(std::string name, std::string vertexSource, std::string fragmentSource,
         std::vector<ShaderProperty> properties = {}, std::vector<std::string> keywords = {},
         BlendMode blend = BlendMode::OPAQUE, int renderQueue = 2000);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  /// A built-in shader by name, shared: "World" (the game's lit, curved, fogged world shader),
  /// "Unlit" (texture x vertex colour x _Color, curve and fog), "UI" (textured, vertex colour,
  /// alpha blended), "UIAlphaSplit" (UI with alpha from a second texture's red channel,
  /// "_AlphaTex"), "Particle" (additive), "ParticleAlpha", "Blit". Unknown names log a
  /// warning and return null.
  static std::shared_ptr<Shader> Find(std::string_view name);

  const std::string& Name() const { return name_; }
  const std::vector<ShaderProperty>& Properties() const { return properties_; }
  const std::vector<std::string>& Keywords() const { return keywords_; }
  /// True when the shader declares a parameter of that name.
  bool HasProperty(std::string_view name) const;
  bool HasProperty(int id) const;
  /// The declared property with that id, or null.
  const ShaderProperty* FindProperty(int id) const;
  BlendMode DefaultBlend() const { return blend_; }
  int DefaultRenderQueue() const { return renderQueue_; }

  /// Compiles the variant with no keywords now. False with `error` naming the shader, the
  /// stage and the GL log (and the same logged as an error) on failure; also false without a
  /// GL context (error says so, nothing logged).
  bool Compile(std::string& error);
  /// True after a compile or link of any variant failed.
  bool Failed() const { return failed_; }

  // --- parameter ids and renderer-wide state ------------------------------------------------
  /// A stable id for a parameter name (the same name always gives the same id).
  static int PropertyToID(std::string_view name);
  static const std::string& IdToName(int id);

  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int id, float value);
  static void SetGlobalVector(std::string_view name, const glm::vec4& value);
  static void SetGlobalVector(int id, const glm::vec4& value);
  static void SetGlobalColor(std::string_view name, const Color& value);
  static void SetGlobalColor(int id, const Color& value);
  /// Reads a global (zero when never set).
  static float GetGlobalFloat(std::string_view name);
  static glm::vec4 GetGlobalVector(std::string_view name);
  static glm::vec4 GetGlobalVector(int id);
  static Color GetGlobalColor(std::string_view name);
  /// True once the global has been set.
  static bool HasGlobal(std::string_view name);

  // --- used by the renderer -----------------------------------------------------------------
  /// Bit mask of this shader's keywords that are on globally or in `materialKeywords`.
  uint32_t VariantMask(const std::vector<std::string>& materialKeywords) const;
  /// The GL program of a variant, compiling it on first use; 0 on failure or without GL.
  unsigned Program(uint32_t variantMask);
  /// Starts compiling a variant ahead of its first use without waiting for the compiler: a
  /// browser compiles in its GPU process meanwhile, and the first Program call of the variant
  /// then rarely waits. Whether it compiled is told (and a failure reported) by that call, as
  /// if nothing had been started before. A no-op without GL, for a variant that exists, and
  /// after a failure.
  void Warm(uint32_t variantMask);
  /// Uniform location of `name` in the variant last returned by Program (-1 when unused).
  int UniformLocation(unsigned program, int propertyId) const;
  int UniformLocation(unsigned program, std::string_view uniformName) const;

 private:
  struct Variant;
  /// Starts compiling and linking a variant (the stages are kept until it is finished).
  Variant& Start(uint32_t variantMask, uint64_t generation);
  /// Waits for a started variant: its program, or 0 after reporting the failure (the variant
  /// is dropped then).
  unsigned Finish(Variant& variant);
  std::string name_;
  std::string vertexSource_;
  std::string fragmentSource_;
  std::vector<ShaderProperty> properties_;
  std::vector<int> propertyIds_;
  std::vector<std::string> keywords_;
  BlendMode blend_;
  int renderQueue_;
  bool failed_ = false;
  std::string lastError_;
  std::vector<std::unique_ptr<Variant>> variants_;
};

}  // namespace engine
