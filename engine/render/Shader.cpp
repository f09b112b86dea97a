/*
 * Builds GL programs from one pair of shader sources, one program per combination of enabled
 * keywords, and reads and writes the global keywords and values shaders share. A caller gets a
 * mask from VariantMask, passes it to Program for a linked program, then asks UniformLocation
 * where that program keeps its values. Warm starts the same build ahead of time without waiting,
 * and a later Program call completes it. Start and Finish are the two halves of a build, and the
 * variant list carries the state between them. Property ids tie it together: global values,
 * declared properties and uniform locations are all looked up by them.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/HeapUsage.h"
#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

// --- parameter ids -----------------------------------------------------------------------------

namespace {

// The two halves mirror each other: names[id] is the name and ids[name] is the id. Nothing is
// removed, so an id stays valid once handed out.
struct PropertyNames {
  std::vector<std::string> names;
  std::unordered_map<std::string, int> ids;
};

PropertyNames& Names() {
  // A function-local static is built on first use, so a static object elsewhere can ask for an id
  // during its own start-up.
  static PropertyNames names;
  return names;
}

std::string StageName(GLenum stage) { return stage == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

}  // namespace

// Ids are dense and start at 0: the first new name gets 0, the next 1, and a repeated name gets
// its old id back. Lookups by name elsewhere come through here too, so merely asking about an
// unknown name gives it an id.
int Shader::PropertyToID(std::string_view name) {
  PropertyNames& table = Names();
  auto it = table.ids.find(std::string(name));
  if (it != table.ids.end()) return it->second;
  int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.ids.emplace(std::string(name), id);
  return id;
}

// An id out of range gives an empty string. Otherwise the reference points into the growing name
// table, so use or copy it before PropertyToID can add another name.
const std::string& Shader::IdToName(int id) {
  static const std::string none;
  const PropertyNames& table = Names();
  return (id >= 0 && id < static_cast<int>(table.names.size())) ? table.names[static_cast<size_t>(id)] : none;
}

// --- globals -----------------------------------------------------------------------------------

void Shader::EnableKeyword(std::string_view keyword) {
  ShaderGlobals& g = ShaderGlobals::Current();
  // The version goes up only on a real change, here and in DisableKeyword. Adding a keyword just
  // once also means that a single erase is enough to disable it.
  if (!g.HasKeyword(keyword)) {
    g.keywords.emplace_back(keyword);
    ++g.version;
  }
}

void Shader::DisableKeyword(std::string_view keyword) {
  ShaderGlobals& g = ShaderGlobals::Current();
  auto it = std::find(g.keywords.begin(), g.keywords.end(), keyword);
  if (it != g.keywords.end()) {
    g.keywords.erase(it);
    ++g.version;
  }
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return ShaderGlobals::Current().HasKeyword(keyword); }

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
// A float is stored in x of a vec4 with the rest zero, which is why GetGlobalFloat reads only x.
// Reading a global set as a vector through GetGlobalFloat gives its first component.
void Shader::SetGlobalFloat(int id, float value) { ShaderGlobals::Current().Set(id, glm::vec4(value, 0, 0, 0), true); }
void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) { SetGlobalVector(PropertyToID(name), value); }
void Shader::SetGlobalVector(int id, const glm::vec4& value) { ShaderGlobals::Current().Set(id, value, false); }
void Shader::SetGlobalColor(std::string_view name, const Color& value) { SetGlobalVector(PropertyToID(name), value); }
void Shader::SetGlobalColor(int id, const Color& value) { SetGlobalVector(id, value); }

float Shader::GetGlobalFloat(std::string_view name) {
  const ShaderGlobals::Value* v = ShaderGlobals::Current().Find(PropertyToID(name));
  return v ? v->value.x : 0.0f;
}

glm::vec4 Shader::GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }

glm::vec4 Shader::GetGlobalVector(int id) {
  const ShaderGlobals::Value* v = ShaderGlobals::Current().Find(id);
  // A global that was never set reads as zero, the same as one set to zero; HasGlobal tells the
  // two apart.
  return v ? v->value : glm::vec4(0.0f);
}

Color Shader::GetGlobalColor(std::string_view name) { return GetGlobalVector(name); }

bool Shader::HasGlobal(std::string_view name) { return ShaderGlobals::Current().Find(PropertyToID(name)) != nullptr; }

// --- shader ------------------------------------------------------------------------------------

namespace {
// Looks names up without making a string of them.
struct NameHash {
  using is_transparent = void;
  // Together with std::equal_to<>, is_transparent lets find take a string_view directly. This
  // works because the standard gives a string and a string_view of the same text equal hashes.
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
}  // namespace

// Every active uniform is listed with its location when the program is linked, so that a draw
// never adds to the lists: the first draw of a program may come while the game runs.
struct Shader::Variant {
  // Mask and context together identify a variant: a GL name means nothing outside the context that
  // made it.
  uint32_t mask = 0;
  uint64_t context = 0;
  GLuint program = 0;
  // Set while the variant is started and not yet known to have linked.
  GLuint vertex = 0;
  GLuint fragment = 0;
  std::unordered_map<int, GLint> locations;  // property id -> location
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> namedLocations;

  // Needs a linked program, so Finish calls it only after the link status was good.
  void ListUniforms() {
    GLint count = 0, longest = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::string name(static_cast<size_t>(std::max(longest, 1)), '\0');
    for (GLint i = 0; i < count; ++i) {
      GLsizei length = 0;
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(program, static_cast<GLuint>(i), longest, &length, &size, &type, name.data());
      std::string uniform(name.data(), static_cast<size_t>(length));
      // An array is listed as its first element; it is asked for by its own name.
      if (uniform.ends_with("[0]")) uniform.resize(uniform.size() - 3);
      // For example, an array listed as "uLights[0]" is stored as "uLights", and GL gives the
      // location of its first element for that shorter name.
      const GLint location = glGetUniformLocation(program, uniform.c_str());
      // The id must be taken before the next line moves the string away.
      locations.emplace(PropertyToID(uniform), location);
      namedLocations.emplace(std::move(uniform), location);
    }
  }
};

namespace {
// A uniform that was not listed is not in the program (-1), unless it is an element of an array
// past the first, which the driver finds.
GLint UnlistedLocation(GLuint program, std::string_view name) {
  // "uLights[2]" goes to the driver, while a plain name that was not listed costs no GL call.
  if (name.find('[') == std::string_view::npos) return -1;
  return glGetUniformLocation(program, std::string(name).c_str());
}
}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource,
               std::vector<ShaderProperty> properties, std::vector<std::string> keywords, BlendMode blend,
               int renderQueue)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      properties_(std::move(properties)),
      keywords_(std::move(keywords)),
      blend_(blend),
      renderQueue_(renderQueue) {
  // Keeps propertyIds_ in step with properties_, index for index; FindProperty relies on this to
  // turn a matching id into its property.
  for (const ShaderProperty& p : properties_) propertyIds_.push_back(PropertyToID(p.name));
}

Shader::~Shader() {
  for (const auto& v : variants_) {
    // Names from a context that is not current to us are left alone, since the same number could
    // belong to another object there.
    if (!GraphicsContext::Owns(v->context)) continue;
    if (v->program) glDeleteProgram(v->program);
    if (v->vertex) glDeleteShader(v->vertex);
    if (v->fragment) glDeleteShader(v->fragment);
  }
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  // The cache shares ownership, so a shader once found outlives its users and keeps its built
  // variants. A failed lookup is not cached: asking again tries again and warns again.
  static std::unordered_map<std::string, std::shared_ptr<Shader>> cache;
  auto it = cache.find(std::string(name));
  if (it != cache.end()) return it->second;
  std::shared_ptr<Shader> shader = MakeBuiltinShader(name);
  if (!shader) {
    Log::Warning("Shader not found: " + std::string(name));
    return nullptr;
  }
  cache.emplace(std::string(name), shader);
  return shader;
}

bool Shader::HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

bool Shader::HasProperty(int id) const {
  return std::find(propertyIds_.begin(), propertyIds_.end(), id) != propertyIds_.end();
}

const ShaderProperty* Shader::FindProperty(int id) const {
  for (size_t i = 0; i < propertyIds_.size(); ++i) {
    if (propertyIds_[i] == id) return &properties_[i];
  }
  return nullptr;
}

// Bit i stands for keywords_[i], set when the keyword is on globally or in the material. With
// keywords A, B, C, where B is global and C comes from the material, the mask is 2 + 4 = 6.
// Keywords the shader does not declare are ignored, so they create no extra variants. Only the
// first 32 can have a bit, as the mask is 32 bits wide.
uint32_t Shader::VariantMask(const std::vector<std::string>& materialKeywords) const {
  const ShaderGlobals& globals = ShaderGlobals::Current();
  uint32_t mask = 0;
  for (size_t i = 0; i < keywords_.size() && i < 32; ++i) {
    const std::string& k = keywords_[i];
    if (globals.HasKeyword(k) || std::find(materialKeywords.begin(), materialKeywords.end(), k) != materialKeywords.end()) {
      mask |= 1u << i;
    }
  }
  return mask;
}

namespace {

// Puts the keyword defines right after the #version line, which must stay first.
std::string WithDefines(const std::string& source, const std::vector<std::string>& keywords, uint32_t mask) {
  std::string defines;
  for (size_t i = 0; i < keywords.size() && i < 32; ++i) {
    if (mask & (1u << i)) defines += "#define " + keywords[i] + "\n";
  }
  if (defines.empty()) return source;
  // rfind with position 0 can match only at the start, so this is a starts-with test. With mask 2
  // and keywords A and B, a source beginning "#version 300 es" gets "#define B" as its second
  // line. A source without a version line gets the defines in front.
  size_t lineEnd = source.rfind("#version", 0) == 0 ? source.find('\n') : std::string::npos;
  if (lineEnd == std::string::npos) return defines + source;
  return source.substr(0, lineEnd + 1) + defines + source.substr(lineEnd + 1);
}

// Starts compiling a stage; whether it compiled is asked only if the program does not link,
// since every such question waits for the compiler (in a browser, a round trip to its GPU
// process), and the two stages and the link can then run in one go.
GLuint StartStage(GLenum stage, const std::string& source) {
  GLuint id = glCreateShader(stage);
  const char* text = source.c_str();
  {
    // The compiler is the driver's, and so is what it allocates.
    HeapUsage::DriverCalls driver;
    // GL copies the source during this call, so the temporary string may go once the function
    // returns.
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);
  }
  return id;
}

// False with `error` naming the shader, the stage and the GL log when `id` did not compile.
bool StageCompiled(GLuint id, GLenum stage, const std::string& shaderName, std::string& error) {
  GLint ok = GL_FALSE;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return true;
  GLint length = 0;
  glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  // GL counts the terminating zero in the log length, and the length may be 0; hence a buffer of
  // at least one character and the trimming of trailing zeros and newlines below.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(id, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  error = "Shader \"" + shaderName + "\" failed to compile its " + StageName(stage) + " stage: " + log;
  return false;
}

}  // namespace

// Returns 0 without a context or when the build fails. The first call for a warmed variant may
// wait for the driver, since Finish asks for the link result; later calls just return the stored
// program.
unsigned Shader::Program(uint32_t variantMask) {
  uint64_t generation = GraphicsContext::Generation();
  if (generation == 0) return 0;
  for (const auto& v : variants_) {
    // A nonzero vertex stage marks a variant still to be finished. Finish may erase from
    // variants_, so the loop must return at once and not go on iterating.
    if (v->mask == variantMask && v->context == generation) return v->vertex ? Finish(*v) : v->program;
  }
  // After one failure no new variant is started, which keeps a broken shader from being compiled
  // and reported at each draw. Variants already built are still found by the loop above.
  if (failed_) return 0;
  // Variants made in an earlier context are dead names; drop them.
  std::erase_if(variants_, [&](const std::unique_ptr<Variant>& v) { return v->context != generation; });
  return Finish(Start(variantMask, generation));
}

// Leaves the new variant unfinished on purpose: asking for its status here would wait for the
// compiler. Errors therefore surface only when Program first wants this mask.
void Shader::Warm(uint32_t variantMask) {
  uint64_t generation = GraphicsContext::Generation();
  if (generation == 0 || failed_) return;
  for (const auto& v : variants_) {
    if (v->mask == variantMask && v->context == generation) return;
  }
  std::erase_if(variants_, [&](const std::unique_ptr<Variant>& v) { return v->context != generation; });
  Start(variantMask, generation);
}

Shader::Variant& Shader::Start(uint32_t variantMask, uint64_t generation) {
  auto variant = std::make_unique<Variant>();
  variant->mask = variantMask;
  variant->context = generation;
  variant->vertex = StartStage(GL_VERTEX_SHADER, WithDefines(vertexSource_, keywords_, variantMask));
  variant->fragment = StartStage(GL_FRAGMENT_SHADER, WithDefines(fragmentSource_, keywords_, variantMask));
  variant->program = glCreateProgram();
  glAttachShader(variant->program, variant->vertex);
  glAttachShader(variant->program, variant->fragment);
  {
    HeapUsage::DriverCalls driver;
    glLinkProgram(variant->program);
  }
  // Each variant lives in its own heap allocation, so the returned reference survives growth of
  // the vector, until the variant itself is erased.
  variants_.push_back(std::move(variant));
  return *variants_.back();
}

// Settles a started variant exactly once: it either becomes a usable program with its uniforms
// listed, or is removed and the shader marked failed.
unsigned Shader::Finish(Variant& variant) {
  // Copied out because a failure erases the variant below, after which the reference must not be
  // used.
  GLuint program = variant.program;
  std::string error;
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // A stage that did not compile is the cause to name, the vertex stage first.
    if (StageCompiled(variant.vertex, GL_VERTEX_SHADER, name_, error) &&
        StageCompiled(variant.fragment, GL_FRAGMENT_SHADER, name_, error)) {
      GLint length = 0;
      glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
      std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
      glGetProgramInfoLog(program, length, nullptr, log.data());
      while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
      error = "Shader \"" + name_ + "\" failed to link: " + log;
    }
    glDeleteProgram(program);
    program = 0;
  }
  // On success the stages are still attached, so GL only marks them for deletion and frees them
  // with the program. Zeroing the names marks the variant as finished.
  glDeleteShader(variant.vertex);
  glDeleteShader(variant.fragment);
  variant.vertex = variant.fragment = 0;
  if (!program) {
    std::erase_if(variants_, [&](const std::unique_ptr<Variant>& v) { return v.get() == &variant; });
    failed_ = true;
    // With an engine running, a failed build is fatal and goes to the renderer; without one it is
    // only logged.
    if (Engine::HasInstance()) {
      Renderer::Get().ReportFatal(error);
    } else {
      Log::Error(error);
    }
    lastError_ = error;
    return 0;
  }
  variant.ListUniforms();
  return program;
}

bool Shader::Compile(std::string& error) {
  if (!GraphicsContext::HasContext()) {
    error = "Shader \"" + name_ + "\" cannot be compiled: no GL context";
    return false;
  }
  // Mask 0 builds the variant with no keyword defined, so success says nothing about the other
  // variants.
  if (Program(0) != 0) return true;
  error = lastError_;
  return false;
}

// Expects a program that Program returned; the lists of a variant that is only warmed are still
// empty. An id or program that is not found gives -1, which GL's uniform setters silently ignore.
int Shader::UniformLocation(unsigned program, int propertyId) const {
  for (const auto& v : variants_) {
    if (v->program != program) continue;
    auto it = v->locations.find(propertyId);
    return it != v->locations.end() ? it->second : UnlistedLocation(program, IdToName(propertyId));
  }
  return -1;
}

int Shader::UniformLocation(unsigned program, std::string_view uniformName) const {
  for (const auto& v : variants_) {
    if (v->program != program) continue;
    auto it = v->namedLocations.find(uniformName);
    return it != v->namedLocations.end() ? it->second : UnlistedLocation(program, uniformName);
  }
  return -1;
}

}  // namespace engine
