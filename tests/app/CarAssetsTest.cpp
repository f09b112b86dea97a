/*
 * Checks how car asset loading turns the icon and model names of a definition into a texture and a
 * template path. Each name is looked up behind its own folder, Cars/Icons/ or Cars/Models/, so an
 * asset is found only if it was registered under the prefixed path.
 */
#include <gtest/gtest.h>

#include "app/CarAssets.h"
#include "data/CarData.h"
#include "data/CarDef.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace {

class CarAssetsTest : public testing_support::EngineFixture {
 protected:
  std::shared_ptr<CarDef> Def(const std::string& icon, const std::string& model) {
    auto def = std::make_shared<CarDef>();
    def->iconName = icon;
    def->modelName = model;
    return def;
  }
};

TEST_F(CarAssetsTest, RegisteredIconAndModelAreFound) {
  auto texture = engine::Texture::Solid(4, 4, engine::Color(1, 0, 0, 1));
  engine::Renderer::Get().RegisterTexture("Cars/Icons/Car03_Rookie", texture);
  engine->GetTemplates().Register("Cars/Models/Car03_Rookie", [](engine::Node&) {});
  CarData car(Def("Car03_Rookie", "Car03_Rookie"));
  Morvane::Gapdrive::LoadCarAssets(car);
  EXPECT_EQ(car.icon.get(), texture.get());
  EXPECT_EQ(car.model, "Cars/Models/Car03_Rookie");
}

// No asset is registered under Nope: the icon pointer stays null and the model path stays empty.
TEST_F(CarAssetsTest, MissingAssetsAreLoggedAndLeftEmpty) {
  CarData car(Def("Nope", "Nope"));
  Morvane::Gapdrive::LoadCarAssets(car);
  EXPECT_EQ(car.icon, nullptr);
  EXPECT_TRUE(car.model.empty());
  EXPECT_TRUE(log.Has("Car model not found: Cars/Models/Nope"));
}

}  // namespace
