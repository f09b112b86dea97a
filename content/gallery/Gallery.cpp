/*
 * Renders the game's generated art and sounds to files in one folder, with an index.txt naming
 * what each file holds. RunGallery drives it all: it opens the index, loads an empty scene,
 * photographs templates through one Studio, then writes the interface, icon, city and sound files.
 * Template shots travel as Shot records into WriteShots, which places each picture with
 * SheetLayout and saves the finished sheet. Each writer appends to the shared index and returns
 * success as a bool, so a failed output is remembered while the rest still get written. The
 * studio's shots must be finished before the city scenes are loaded.
 */
#include "content/gallery/Gallery.h"

// Sections: the studio that photographs one template at a time; the sheets of world
// templates; the interface sheets drawn on the CPU; the city scenes; the sounds.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "content/models/BuildingModels.h"
#include "content/models/CarModels.h"
#include "content/models/PropModels.h"
#include "content/scenes/CityDressing.h"
#include "content/sounds/Sounds.h"
#include "content/ui/SdfCanvas.h"
#include "content/ui/UiSheet.h"
#include "content/templates/CarIconBaker.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/WorldTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/PngFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

using engine::Color;

constexpr int TILE = 320;
constexpr int COLUMNS = 4;
constexpr int GAP = 8;

// The canvas counts y upwards while a PNG stores its top row first, hence the top-down export.
// Failure is logged here, so callers only need to pass the false on.
bool WriteSheet(const std::string& path, const SdfCanvas& sheet) {
  if (engine::WritePng(path, sheet.ToRGBA8TopDown(), sheet.Width(), sheet.Height())) return true;
  engine::Log::Error("Gallery: could not write " + path);
  return false;
}

SdfCanvas Backdrop(int width, int height, const Color& bottom, const Color& top) {
  SdfCanvas c(width, height);
  // The half size reaches one pixel beyond the canvas on every side, which keeps the box's
  // softened edge out of the picture.
  c.Fill(sdf::Box({width * 0.5f, height * 0.5f}, {width * 0.5f + 1, height * 0.5f + 1}, 0),
         sdf::VerticalGradient(0, bottom, static_cast<float>(height), top));
  return c;
}

// Lays tiles out in rows of COLUMNS, top row first.
class SheetLayout {
 public:
  // Adding COLUMNS - 1 rounds the division up, so a part-filled row still counts: 9 tiles give (9
  // + 3) / 4 = 3 rows.
  SheetLayout(size_t count, int tile) : tile_(tile), rows_(static_cast<int>((count + COLUMNS - 1) / COLUMNS)) {}
  int Width() const { return COLUMNS * (tile_ + GAP) + GAP; }
  // An empty list still gets one row, so the canvas never has a height of just the gap.
  int Height() const { return std::max(1, rows_) * (tile_ + GAP) + GAP; }
  // Returns the tile's lower left corner in y-up pixels. With 9 tiles of 320 the height is 3 * 328
  // + 8 = 992, so index 0 lands at (8, 664) and index 8, in the third row, at (8, 8). The index
  // must be below the count given to the constructor, or y falls below the canvas.
  glm::ivec2 Origin(size_t index) const {
    int col = static_cast<int>(index) % COLUMNS, row = static_cast<int>(index) / COLUMNS;
    return {GAP + col * (tile_ + GAP), Height() - (row + 1) * (tile_ + GAP)};
  }

 private:
  int tile_;
  int rows_;
};

// --- the studio -----------------------------------------------------------------------------

class Studio {
 public:
  explicit Studio(engine::Engine& engine) : engine_(engine) {
    stage_ = engine.CreateNode("GalleryStage");
    engine::Node* cameraNode = engine.CreateNode("GalleryCamera");
    camera_ = cameraNode->AddComponent<engine::Camera>();
    camera_->fieldOfView = 30.0f;
    camera_->clearFlags = engine::CameraClearFlags::SOLID_COLOR;
    camera_->backgroundColor = engine::Colors::CLEAR;
    // The camera stays disabled because Shoot calls Render itself, once the item is built and
    // framed.
    camera_->SetEnabled(false);
    engine::Node* lightNode = engine.CreateNode("GalleryLight");
    lightNode->SetLocalEulerAngles({48.0f, 28.0f, 0.0f});
    auto* light = lightNode->AddComponent<engine::Light>();
    light->intensity = 0.7f;
    target_ = std::make_shared<engine::RenderTexture>(TILE, TILE, 24, "GalleryTile");
    target_->antiAliasing = 4;
    camera_->SetTargetTexture(target_);
  }

  /// Photographs what `build` puts on the stage from `view` (direction from the camera).
  /// Effects are shot against `background` (additive light needs something to add to).
  SdfCanvas Shoot(const std::function<void(engine::Node&)>& build, glm::vec3 view, float simulate = 0.0f,
                     const Color& background = engine::Colors::CLEAR) {
    camera_->backgroundColor = background;
    engine::Node* item = stage_->AddChild("Item");
    build(*item);
    std::vector<engine::ParticleSystem*> particles;
    item->GetComponentsInChildren<engine::ParticleSystem>(particles, false);
    for (auto* ps : particles) {
      ps->Play();
      // No engine frames run during a shot, so effects are advanced by hand in steps of a sixtieth
      // of a second. With simulate at 0 the system is started but not stepped.
      for (float t = 0.0f; t < simulate; t += 1.0f / 60.0f) ps->Simulate(1.0f / 60.0f);
    }
    engine::Bounds bounds;
    bool any = false;
    std::vector<engine::MeshRenderer*> renderers;
    item->GetComponentsInChildren<engine::MeshRenderer>(renderers, false);
    for (auto* r : renderers) {
      // The first box replaces the default one instead of growing it, otherwise the origin would
      // be pulled into the framing of an item that lies elsewhere.
      if (!any) bounds = r->WorldBounds();
      else bounds.Encapsulate(r->WorldBounds());
      any = true;
    }
    // Particles are not covered by the mesh renderers above, so each live one adds a box of its
    // current size. An effect without meshes is framed by these alone.
    for (auto* ps : particles) {
      for (const auto& p : ps->Particles()) {
        engine::Bounds b(ps->WorldPosition(p), glm::vec3(ps->CurrentSize(p)));
        if (!any) bounds = b;
        else bounds.Encapsulate(b);
        any = true;
      }
    }
    SdfCanvas shot(TILE, TILE);
    if (any) {
      glm::vec3 dir = glm::normalize(view);
      // Half the diagonal of the bounds is used as a sphere radius, so the item fits from whatever
      // side it is viewed. The floor of 0.5 stops tiny items from bringing the camera too close.
      float radius = std::max(glm::length(bounds.extents), 0.5f);
      // Distance at which the sphere just touches the edges of the view cone, plus 2 percent of
      // margin. For a radius of 1 and a 30 degree field of view it is 1 / sin(15°) * 1.02, about
      // 3.94.
      float distance = radius / std::sin(glm::radians(camera_->fieldOfView * 0.5f)) * 1.02f;
      engine::Node* cameraNode = camera_->GetNode();
      cameraNode->localPosition = bounds.center - dir * distance;
      cameraNode->localRotation = glm::quatLookAtLH(dir, glm::vec3(0, 1, 0));
      // The clip planes lie two radii before and behind the centre, which keeps depth precision on
      // the item; the lower limit keeps the near plane positive.
      camera_->nearClipPlane = std::max(0.05f, distance - radius * 2.0f);
      camera_->farClipPlane = distance + radius * 2.0f;
      camera_->Render();
      std::vector<uint8_t> pixels;
      if (target_->ReadPixels(pixels)) shot = SdfCanvas::FromRGBA8(TILE, TILE, pixels);
    }
    // Switched off before being destroyed, so it cannot show up in the next shot even if its
    // removal happens later.
    item->SetActive(false);
    engine_.Destroy(item);
    return shot;
  }

 private:
  engine::Engine& engine_;
  engine::Node* stage_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::shared_ptr<engine::RenderTexture> target_;
};

// One tile of a sheet. The lists below fill it by position and leave out trailing fields, so the
// field order matters and new fields belong at the end with a default.
struct Shot {
  std::string label;
  std::function<void(engine::Node&)> build;
  glm::vec3 view{0.8f, -0.55f, 1.0f};
  float simulate = 0.0f;
  Color background = engine::Colors::CLEAR;
};

// The key is copied into the closure because the lookup happens only when the shot is taken. An
// unknown key builds nothing and so yields an empty tile.
std::function<void(engine::Node&)> FromTemplate(const std::string& key) {
  return [key](engine::Node& root) {
    if (auto builder = FindWorldTemplate(key)) builder(root);
  };
}

// Adds one index line per sheet, with the labels in tile order: left to right, top row first. That
// order is the only link between a picture and its name, as no text is drawn on the sheet.
bool WriteShots(Studio& studio, const std::string& dir, const std::string& file, const std::vector<Shot>& shots,
                std::ofstream& index) {
  SheetLayout layout(shots.size(), TILE);
  SdfCanvas sheet = Backdrop(layout.Width(), layout.Height(), Color(0.80f, 0.86f, 0.92f, 1), Color(0.95f, 0.97f, 1.0f, 1));
  index << file << ":";
  for (size_t i = 0; i < shots.size(); ++i) {
    glm::ivec2 o = layout.Origin(i);
    // A pale rounded card goes under the shot; it shows through where the shot's background is
    // clear, while effects shot against an opaque colour cover it.
    sheet.Fill(sdf::Box(glm::vec2(o) + glm::vec2(TILE * 0.5f), glm::vec2(TILE * 0.5f), 14), Color(1, 1, 1, 0.55f));
    sheet.Blit(studio.Shoot(shots[i].build, shots[i].view, shots[i].simulate, shots[i].background), o);
    index << " " << shots[i].label;
  }
  index << "\n";
  return WriteSheet(dir + "/" + file, sheet);
}

// --- the interface sheets ------------------------------------------------------------------

bool WriteUISheet(const std::string& dir, std::ofstream& index) {
  index << "ui_sprites.png: every interface sprite and sample controls\n";
  return RenderUiSheet(dir + "/ui_sprites.png");
}

// Uses the engine's own baker when there is one and adds one otherwise, then bakes only if that
// has not happened yet. A style without an icon texture leaves its tile blank but is still named,
// so labels and positions stay in step.
bool WriteCarIcons(engine::Engine& engine, const std::string& dir, std::ofstream& index) {
  CarIconBaker* baker = engine.FindSystem<CarIconBaker>();
  if (baker == nullptr) {
    engine.AddSystem(std::make_unique<CarIconBaker>());
    baker = engine.FindSystem<CarIconBaker>();
  }
  if (!baker->Baked()) baker->BakeNow();
  const auto& styles = PlayerCarStyles();
  const int tile = CAR_ICON_SIZE;
  SheetLayout layout(styles.size(), tile);
  SdfCanvas sheet = Backdrop(layout.Width(), layout.Height(), Color(0.85f, 0.88f, 0.95f, 1), Color(1, 1, 1, 1));
  index << "car_icons.png:";
  for (size_t i = 0; i < styles.size(); ++i) {
    auto texture = baker->IconTexture(styles[i].name);
    if (texture) sheet.Blit(SdfCanvas::FromRGBA8(texture->Width(), texture->Height(), texture->Pixels()), layout.Origin(i));
    index << " " << styles[i].name;
  }
  index << "\n";
  return WriteSheet(dir + "/car_icons.png", sheet);
}

// --- the city scenes -----------------------------------------------------------------------

bool WriteCity(engine::Engine& engine, const std::string& dir, int city, std::ofstream& index) {
  const std::string name = "City" + std::to_string(city);
  const std::string file = "city" + std::to_string(city) + ".png";
  engine.RegisterScene("GalleryCity" + std::to_string(city), [city](engine::Scene& scene) {
    BuildCityLook(scene, city);
    BuildStaticStretch(scene, city);
  });
  engine::Scene* scene = engine.LoadSceneNow("GalleryCity" + std::to_string(city));
  if (scene == nullptr) return false;
  engine::Camera* camera = nullptr;
  for (const auto& root : scene->Roots()) {
    if (root->Name() == "Main Camera") camera = root->GetComponent<engine::Camera>();
  }
  if (camera == nullptr) return false;
  const int width = 540, height = 960;
  auto target = std::make_shared<engine::RenderTexture>(width, height, 24, "GalleryCity");
  target->antiAliasing = 4;
  camera->SetTargetTexture(target);
  // The cost is taken as the difference between the counters before and after this one render, so
  // earlier drawing does not count.
  engine::RenderStats before = engine::Renderer::Get().CurrentStats();
  camera->Render();
  engine::RenderStats after = engine::Renderer::Get().CurrentStats();
  // Detached before the function ends, so the camera does not go on drawing into the gallery's
  // target.
  camera->SetTargetTexture(nullptr);
  std::vector<uint8_t> pixels;
  if (!target->ReadPixels(pixels)) return false;
  SdfCanvas shot = SdfCanvas::FromRGBA8(width, height, pixels);
  // What drawing the dressed city costs, for keeping an eye on the look's frame budget.
  index << file << ": " << name << " dressed, " << (after.drawCalls - before.drawCalls) << " draw calls, "
        << (after.triangles - before.triangles) << " triangles, " << (after.renderers - before.renderers) << " renderers\n";
  return WriteSheet(dir + "/" + file, shot);
}

// --- sounds --------------------------------------------------------------------------------

bool WriteSounds(const std::string& dir, std::ofstream& index) {
  bool ok = true;
  index << "sounds:";
  for (const std::string& name : Sounds::Names()) {
    auto clip = Sounds::Get(name);
    std::string path = dir + "/" + name + ".wav";
    if (!clip || !engine::WriteWav(path, *clip)) {
      engine::Log::Error("Gallery: could not write " + path);
      ok = false;
    }
    index << " " << name;
  }
  index << "\n";
  return ok;
}

std::vector<Shot> BuildingShots(int city) {
  std::vector<Shot> shots;
  // The sheet shows exactly what the dressed city puts along its streets.
  for (const BuildingStyle* s : CityBuildings(city)) {
    // A copy is stamped with the city, leaving the shared style alone. The closure captures that
    // copy by value, as it runs after this loop has moved on.
    BuildingStyle placed = *s;
    placed.city = city;
    shots.push_back({s->name,
                     [placed](engine::Node& root) {
                       // The city is part of the model's key, so one style used in cities 1 and 2
                       // gets two keys, ending in "@1" and "@2".
                       AttachModel(root, placed.name + "@" + std::to_string(placed.city), [placed] { return BuildBuilding(placed); });
                     },
                     {0.9f, -0.45f, 0.8f}});
  }
  return shots;
}

}  // namespace

// The names are spelled out here and again in RunGallery, so a sheet added, dropped or renamed
// there must be changed here too. Sound files follow Sounds::Names in both places.
std::vector<std::string> GalleryFiles() {
  std::vector<std::string> files = {"roads.png", "buildings_city1.png", "buildings_city2.png", "buildings_city3.png",
                                    "buildings_city4.png", "traffic_cars.png", "player_cars.png", "obstacles_props.png",
                                    "effects.png", "ui_sprites.png", "car_icons.png",
                                    "city1.png", "city2.png", "city3.png", "city4.png"};
  for (const std::string& name : Sounds::Names()) files.push_back(name + ".wav");
  files.push_back("index.txt");
  return files;
}

// Returns 0 when everything was written and 1 otherwise, in the manner of a process exit code.
int RunGallery(engine::Engine& engine, const std::string& dir) {
  std::error_code ec;
  // The error code keeps this call from throwing; a folder that could not be made shows up just
  // below, when the index fails to open.
  std::filesystem::create_directories(dir, ec);
  std::ofstream index(dir + "/index.txt");
  if (!index) {
    engine::Log::Error("Gallery: cannot write into " + dir);
    return 1;
  }
  engine.RegisterScene("Gallery", [](engine::Scene&) {});
  engine.LoadSceneNow("Gallery");
  // Plain studio light: no fog or road bend on the sheets.
  engine::Shader::DisableKeyword("FOG_ON");
  engine::Shader::DisableKeyword("CURVE_ON");
  engine::Renderer::Get().ambientColor = Color(0.62f, 0.64f, 0.7f, 1);

  bool ok = true;
  {
    // The block ends the studio's life before WriteCity loads other scenes.
    Studio studio(engine);
    std::vector<Shot> roads;
    for (const auto& [key, builder] : WorldTemplates()) {
      if (key.rfind("Road_", 0) == 0) roads.push_back({key, FromTemplate(key), {0.6f, -0.8f, 0.9f}});
    }
    // The &= always evaluates its right side, unlike &&, so one failed sheet does not skip the
    // later ones.
    ok &= WriteShots(studio, dir, "roads.png", roads, index);
    for (int city = 1; city <= 4; ++city) {
      ok &= WriteShots(studio, dir, "buildings_city" + std::to_string(city) + ".png", BuildingShots(city), index);
    }
    std::vector<Shot> traffic, players, props, effects;
    // The negative z puts the camera on the car's +z side, the opposite end from the one the road
    // and prop views show.
    for (const CarStyle& s : TrafficCarStyles()) traffic.push_back({s.name, FromTemplate(s.name), {0.8f, -0.5f, -1.0f}});
    for (const CarStyle& s : PlayerCarStyles()) {
      std::string key = std::string(CAR_MODEL_PREFIX) + s.name;
      players.push_back({s.name, FromTemplate(key), {0.8f, -0.5f, -1.0f}});
    }
    ok &= WriteShots(studio, dir, "traffic_cars.png", traffic, index);
    ok &= WriteShots(studio, dir, "player_cars.png", players, index);
    for (const std::string& name : ObstacleNames()) props.push_back({name, FromTemplate(name), {0.5f, -0.5f, 1.0f}});
    props.push_back({std::string(REWARD_COIN), FromTemplate(std::string(REWARD_COIN)), {0.4f, -0.3f, 1.0f}});
    props.push_back({std::string(FINISH_GATE), FromTemplate(std::string(FINISH_GATE)), {0.3f, -0.4f, 1.0f}});
    ok &= WriteShots(studio, dir, "obstacles_props.png", props, index);
    const Color night(0.16f, 0.2f, 0.3f, 1.0f);
    effects.push_back({std::string(ROAD_SPARKS), FromTemplate(std::string(ROAD_SPARKS)), {0.5f, -0.3f, 1.0f}, 0.35f, night});
    effects.push_back({std::string(EXPLOSION), FromTemplate(std::string(EXPLOSION)), {0.5f, -0.2f, 1.0f}, 0.2f, night});
    // The explosion is shot a second time at 2 seconds instead of 0.2, against a pale colour, to
    // show its late stage.
    effects.push_back({std::string(EXPLOSION) + "(smoke)", FromTemplate(std::string(EXPLOSION)), {0.5f, -0.2f, 1.0f}, 2.0f,
                       Color(0.75f, 0.85f, 0.95f, 1.0f)});
    ok &= WriteShots(studio, dir, "effects.png", effects, index);
  }
  ok &= WriteUISheet(dir, index);
  ok &= WriteCarIcons(engine, dir, index);
  for (int city = 1; city <= 4; ++city) ok &= WriteCity(engine, dir, city, index);
  ok &= WriteSounds(dir, index);
  index.close();
  if (ok) engine::Log::Info("Gallery written to " + dir);
  return ok ? 0 : 1;
}

}  // namespace content
