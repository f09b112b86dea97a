/*
 * Checks how a material combines its own values with its shader's declarations and defaults, and
 * how global shader state is added on top. Names and numeric ids address the same value, so many
 * tests set through one and read through the other. Keywords are turned into a bit mask that picks
 * the shader variant, with global and material keywords merged. No GL context exists here, so
 * these tests cover only the state that drawing would read.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class MaterialTest : public testing_support::EngineFixture {};

TEST_F(MaterialTest, HasParameterFollowsShaderDeclarationsAndSetValues) {
  auto world = Material::Create("World");
  auto ui = Material::Create("UI");
  for (const char* name : {"_MainTex", "_Color", "_Intensity", "_Transparency", "_GlowColor"}) {
    EXPECT_TRUE(world->HasParameter(name)) << name;
  }
  EXPECT_FALSE(ui->HasParameter("_Transparency"));
  EXPECT_FALSE(ui->HasParameter("_Intensity"));
  // Setting a value is enough for the material to have the parameter, even though the UI shader
  // doesn't declare it.
  ui->SetFloat("_Transparency", 0.5f);
  EXPECT_TRUE(ui->HasParameter("_Transparency"));
  EXPECT_TRUE(ui->HasProperty("_Transparency"));
}

TEST_F(MaterialTest, UnsetValuesReadShaderDefaults) {
  auto m = Material::Create("World");
  // Declared parameters fall back to the shader's own default, which need not be zero:
  // _Transparency starts at 1, fully opaque. A name without a declaration or a value reads as 0,
  // and an unset texture as null.
  EXPECT_EQ(m->GetFloat("_Transparency"), 1.0f);
  EXPECT_EQ(m->GetFloat("_Intensity"), 0.0f);
  EXPECT_EQ(m->GetMainColor(), Colors::WHITE);
  EXPECT_EQ(m->GetFloat("_Undeclared"), 0.0f);
  EXPECT_EQ(m->GetMainTexture(), nullptr);
}

TEST_F(MaterialTest, ValuesRoundTripByNameAndId) {
  auto m = Material::Create("World");
  int id = Shader::PropertyToID("_Intensity");
  EXPECT_EQ(id, Shader::PropertyToID("_Intensity"));
  EXPECT_EQ(Shader::IdToName(id), "_Intensity");
  m->SetFloat(id, 0.75f);
  EXPECT_EQ(m->GetFloat("_Intensity"), 0.75f);
  m->SetVector("_Offset", glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(m->GetVector(Shader::PropertyToID("_Offset")), glm::vec4(1, 2, 3, 4));
  auto texture = Texture::Solid(2, 2, Colors::RED);
  m->SetTexture("_MainTex", texture);
  EXPECT_EQ(m->GetMainTexture(), texture);
  m->SetMainTexture(nullptr);
  EXPECT_EQ(m->GetMainTexture(), nullptr);
}

TEST_F(MaterialTest, CopyIsIndependentInstance) {
  auto shared = Material::Create("World");
  shared->SetMainColor(Colors::RED);
  // The clone takes over the values but keeps pointing at the same shader object, so later edits
  // to either material stay apart while the shader is shared.
  auto own = shared->Clone();
  own->SetMainColor(Colors::BLUE);
  own->EnableKeyword("GLOW");
  EXPECT_EQ(shared->GetMainColor(), Colors::RED);
  EXPECT_EQ(own->GetMainColor(), Colors::BLUE);
  EXPECT_FALSE(shared->IsKeywordEnabled("GLOW"));
  EXPECT_EQ(own->GetShader(), shared->GetShader());
}

TEST_F(MaterialTest, TransparencyComesFromQueueBlendOrFadedAlpha) {
  struct Case {
    const char* what;
    std::function<void(Material&)> change;
    bool transparent;
  };
  // One change is enough to make the material transparent: an alpha or _Transparency below 1, a
  // transparent queue, or a blend mode such as additive. A queue of -1 drops the override and goes
  // back to the shader's own queue, so the last case is opaque again.
  const Case cases[] = {
      {"plain world material", [](Material&) {}, false},
      {"faded colour", [](Material& m) { m.SetMainColor(Color(1, 1, 1, 0.5f)); }, true},
      {"blinking", [](Material& m) { m.SetFloat("_Transparency", 0.1f); }, true},
      {"transparent queue", [](Material& m) { m.SetRenderQueue(RenderQueue::TRANSPARENT); }, true},
      {"additive", [](Material& m) { m.SetBlendMode(BlendMode::ADDITIVE); }, true},
      {"queue reset", [](Material& m) { m.SetRenderQueue(RenderQueue::TRANSPARENT); m.SetRenderQueue(-1); }, false},
  };
  for (const Case& c : cases) {
    auto m = Material::Create("World");
    c.change(*m);
    EXPECT_EQ(m->IsTransparent(), c.transparent) << c.what;
  }
  // The UI shader is transparent by itself, with no change to the material.
  EXPECT_TRUE(Material::Create("UI")->IsTransparent());
}

TEST_F(MaterialTest, VersionChangesOnEveryEdit) {
  auto m = Material::Create("World");
  uint64_t v = m->Version();
  m->SetFloat("_Intensity", 1.0f);
  // Only a difference is promised, so compare versions with != and don't expect a certain step.
  EXPECT_NE(m->Version(), v);
  v = m->Version();
  m->EnableKeyword("A");
  EXPECT_NE(m->Version(), v);
}

TEST_F(MaterialTest, UnknownBuiltinShaderWarns) {
  EXPECT_EQ(Shader::Find("NoSuchShader"), nullptr);
  EXPECT_TRUE(log.Has("Shader not found: NoSuchShader"));
}

TEST_F(MaterialTest, GlobalKeywordsSelectShaderVariants) {
  auto shader = Shader::Find("World");
  EXPECT_EQ(shader->VariantMask({}), 0u);
  Shader::EnableKeyword("FOG_ON");
  Shader::EnableKeyword("FOG_ON");
  // CURVE_ON is bit 0 and FOG_ON bit 1, so fog alone gives 2 and both give 3. A keyword the shader
  // doesn't know adds no bit. Enabling is not counted: after two enables, a single disable clears
  // it.
  EXPECT_EQ(shader->VariantMask({}), 2u);
  EXPECT_EQ(shader->VariantMask({"CURVE_ON"}), 3u) << "material keywords add to global ones";
  EXPECT_EQ(shader->VariantMask({"UNKNOWN"}), 2u);
  Shader::DisableKeyword("FOG_ON");
  EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
  EXPECT_EQ(shader->VariantMask({}), 0u);
}

TEST_F(MaterialTest, GlobalValuesReadBackAsSet) {
  EXPECT_FALSE(Shader::HasGlobal("_Curve"));
  Shader::SetGlobalVector("_Curve", glm::vec4(1, 2, 3, 4));
  Shader::SetGlobalColor("_FogColor", Colors::GREY);
  Shader::SetGlobalFloat(Shader::PropertyToID("_FogStart"), 5.0f);
  EXPECT_EQ(Shader::GetGlobalVector("_Curve"), glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Colors::GREY);
  EXPECT_EQ(Shader::GetGlobalFloat("_FogStart"), 5.0f);
}

TEST_F(MaterialTest, CompileWithoutContextSaysSo) {
  std::string error;
  // A missing context is reported through the error text but does not mark the shader as failed,
  // since its source was never tried.
  EXPECT_FALSE(Shader::Find("World")->Compile(error));
  EXPECT_EQ(error, "Shader \"World\" cannot be compiled: no GL context");
  EXPECT_FALSE(Shader::Find("World")->Failed());
}

}  // namespace
