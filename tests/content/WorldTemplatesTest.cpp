/*
 * Checks that the world templates exist, draw something and fit the road they are placed on. The
 * names come from the shipped definition tables, so a row added there is tested without a change
 * here. Most tests instantiate a template and measure the joined bounds of its meshes or its box
 * colliders against lane, sidewalk and road unit sizes. Registration happens in the fixture's
 * constructor, before the body of each test asks for a template.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/models/BuildingModels.h"
#include "content/models/CarModels.h"
#include "content/models/PropModels.h"
#include "content/templates/WorldTemplates.h"
#include "game/RoadGeometry.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

// The cells of one column of a shipped table (line 1 a note, line 2 the keys).
std::vector<std::string> Column(const std::string& table, const std::string& key) {
  std::vector<std::string> cells;
  // A table that cannot be loaded gives an empty list rather than a failure here, so a caller has
  // to check for that itself.
  auto text = engine::Resources::LoadText("Definitions/" + table);
  if (!text) return cells;
  std::istringstream in(*text);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  auto split = [](const std::string& row) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream s(row);
    while (std::getline(s, cell, '\t')) {
      // With Windows line ends the last cell would keep a carriage return, and the last key would
      // never match. Empty cells inside a row are kept, so the positions still line up with the
      // keys.
      if (!cell.empty() && cell.back() == '\r') cell.pop_back();
      out.push_back(cell);
    }
    return out;
  };
  std::vector<std::string> keys = split(line);
  // Starts one past the last key, which means not found. An unknown key then gives no cells, as
  // long as no row is wider than the key line.
  size_t index = keys.size();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) index = i;
  }
  while (std::getline(in, line)) {
    std::vector<std::string> row = split(line);
    // Rows too short to reach the column, blank lines among them, are passed over, as are empty
    // cells.
    if (index < row.size() && !row[index].empty()) cells.push_back(row[index]);
  }
  return cells;
}

class WorldTemplatesTest : public testing_support::EngineFixture {
 protected:
  WorldTemplatesTest() { content::RegisterWorldTemplates(*engine); }

  // Instantiates `key` and checks it draws something; returns the bounds of all its meshes.
  engine::Bounds Instantiated(const std::string& key) {
    engine::Node* node = engine->GetTemplates().Instantiate(key);
    EXPECT_NE(node, nullptr) << key;
    // The checks here are the non-fatal kind because fatal ones cannot be used in a function that
    // returns a value. The early return keeps a missing template from being dereferenced.
    if (node == nullptr) return {};
    std::vector<engine::MeshRenderer*> renderers;
    node->GetComponentsInChildren<engine::MeshRenderer>(renderers, false);
    EXPECT_NE(node->GetComponent<engine::MeshRenderer>(), nullptr) << key << " has no renderer on its root";
    engine::Bounds bounds;
    for (size_t i = 0; i < renderers.size(); ++i) {
      EXPECT_TRUE(renderers[i]->IsVisible()) << key;
      // The first mesh sets the bounds and later ones widen them, so the default box never becomes
      // part of the result.
      if (i == 0) bounds = renderers[i]->WorldBounds();
      else bounds.Encapsulate(renderers[i]->WorldBounds());
    }
    // The product is zero as soon as one side is zero, so a model that is flat along any axis
    // fails too.
    EXPECT_GT(bounds.Size().x * bounds.Size().y * bounds.Size().z, 0.0f) << key << " has empty bounds";
    return bounds;
  }
};

TEST_F(WorldTemplatesTest, EveryTemplateTheTablesNameInstantiatesWithAModel) {
  const std::vector<std::pair<std::string, std::string>> columns = {
      {"Roads", "NAME"}, {"Buildings", "NAME"}, {"TrafficCars", "TEMPLATE"}, {"Obstacles", "TEMPLATE"}, {"Placeables", "TEMPLATE"}};
  size_t checked = 0;
  for (const auto& [table, key] : columns) {
    std::vector<std::string> names = Column(table, key);
    EXPECT_FALSE(names.empty()) << table;
    for (const std::string& name : names) {
      Instantiated(name);
      ++checked;
    }
  }
  // This table holds bare model names; the template key is the shared prefix followed by the name.
  for (const std::string& model : Column("PlayerCars", "MODEL")) {
    Instantiated(std::string(content::CAR_MODEL_PREFIX) + model);
    ++checked;
  }
  for (std::string_view fixed : {content::FINISH_GATE, content::REWARD_COIN}) Instantiated(std::string(fixed));
  EXPECT_GE(checked, 72u);  // every row of the shipped tables
  // Every template the game spawns by a fixed key is there, effects included.
  for (std::string_view fixed : {content::ROAD_SPARKS, content::EXPLOSION}) {
    // The effects are only looked up, since Instantiated would demand a mesh renderer on their
    // root.
    EXPECT_TRUE(engine->GetTemplates().Has(fixed)) << fixed;
  }
}

TEST_F(WorldTemplatesTest, CarsFitALaneAndCarryASolidColliderOfTheirSize) {
  // A fatal check inside this lambda leaves only the lambda, so the loops below still go on to the
  // next car.
  auto check = [&](const std::string& key, float maxLength) {
    engine::Bounds b = Instantiated(key);
    EXPECT_LE(b.Size().x, 1.5f + 1e-3f) << key;
    EXPECT_GE(b.Size().z, 2.5f) << key;
    EXPECT_LE(b.Size().z, maxLength) << key;
    EXPECT_NEAR(b.Min().y, 0.0f, 0.02f) << key << " should stand on the road";
    // Instantiated returns only bounds, so a second instance is made to get at the collider.
    engine::Node* node = engine->GetTemplates().Instantiate(key);
    auto* collider = node->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr) << key;
    EXPECT_FALSE(collider->isTrigger) << key;
    EXPECT_NEAR(collider->size.z, b.Size().z, 0.05f) << key;
  };
  for (const content::CarStyle& s : content::PlayerCarStyles()) check(std::string(content::CAR_MODEL_PREFIX) + s.name, 5.0f);
  for (const content::CarStyle& s : content::TrafficCarStyles()) {
    // Buses and lorries are longer than a car but still shorter than one road unit.
    bool longVehicle = s.name == "Traffic_Bus" || s.name == "Traffic_Truck" || s.name == "Traffic_ContainerTruck";
    check(s.name, longVehicle ? 8.0f : 5.0f);
  }
}

TEST_F(WorldTemplatesTest, BuildingsStayInTheirSlotsBehindTheSidewalk) {
  for (const std::string& name : Column("Buildings", "NAME")) {
    const content::BuildingStyle* style = content::FindBuildingStyle(name);
    ASSERT_NE(style, nullptr) << name;
    // With road units 8 long, a building of size 3 may run from z = -16 to 8 and must be more than
    // 20 of those 24 long. At x = 9, a reach of 5 ends exactly at the carriageway edge, x = 4; the
    // extra 0.02 is tolerance.
    engine::Bounds b = Instantiated(name);
    // Placed at x = +9 by the game: awnings and signs may reach over the sidewalk, never over
    // the carriageway (x = 4); the building spans its road units, ending with its last one.
    EXPECT_GE(b.Min().x, -5.02f) << name;
    EXPECT_GE(b.Min().z, -(style->size - 1) * 8.0f) << name;
    EXPECT_LE(b.Max().z, 8.0f) << name;
    EXPECT_GT(b.Size().z, (style->size - 1) * 8.0f + 4.0f) << name << " leaves its slots half empty";
  }
}

// Each obstacle must close exactly two neighbouring lanes with solid colliders, so the player
// can always get through on the other two.
TEST_F(WorldTemplatesTest, ObstaclesCloseTwoNeighbouringLanesAndLeaveTwoOpen) {
  struct Case {
    const char* name;
    std::vector<int> closed;
  };
  const std::vector<Case> cases = {
      {"Obstacle_Roadworks", {0, 1}}, {"Obstacle_Barrier", {2, 3}}, {"Obstacle_Cones", {1, 2}}, {"Obstacle_Gate", {0, 3}}};
  const auto& lanes = Morvane::Gapdrive::Road::LANE_X;
  for (const Case& c : cases) {
    engine::Node* node = engine->GetTemplates().Instantiate(c.name);
    ASSERT_NE(node, nullptr) << c.name;
    std::vector<engine::BoxCollider*> colliders;
    node->GetComponentsInChildren<engine::BoxCollider>(colliders, false);
    ASSERT_FALSE(colliders.empty()) << c.name;
    std::vector<int> closed;
    for (int lane = 0; lane < 4; ++lane) {
      // A car 1.5 wide in the lane's centre touches the box.
      for (auto* box : colliders) {
        // The box may sit on a child node, so its centre is converted to world space before it is
        // compared with the lane.
        glm::vec3 centre = box->GetNode()->TransformPoint(box->center);
        // Half the box plus half the car, 0.75, is the distance at which they touch. Taking off
        // 0.5 means a lane counts as closed only when they overlap by more than that: a box 2 wide
        // closes lanes whose centre is less than 1.25 away.
        if (std::abs(centre.x - lanes[lane]) < box->size.x * 0.5f + 0.75f - 0.5f) {
          closed.push_back(lane);
          // One box is enough; without the break a lane hit by two boxes would be listed twice.
          // Lanes are visited in rising order, so the expected lists must be sorted.
          break;
        }
      }
    }
    EXPECT_EQ(closed, c.closed) << c.name;
    for (auto* box : colliders) EXPECT_FALSE(box->isTrigger) << c.name;
  }
}

TEST_F(WorldTemplatesTest, RewardCoinIsATriggerOfItsPickUpRadius) {
  engine::Node* coin = engine->GetTemplates().Instantiate(std::string(content::REWARD_COIN));
  ASSERT_NE(coin, nullptr);
  auto* trigger = coin->GetComponent<engine::BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->isTrigger);
  // The size is the full width, so the coin is picked up within 0.6 on either side of its centre.
  EXPECT_FLOAT_EQ(trigger->size.x, 1.2f);
}

TEST_F(WorldTemplatesTest, InstancesShareOneMeshSoTheyDrawTogether) {
  engine::Node* a = engine->GetTemplates().Instantiate("Traffic_Taxi");
  engine::Node* b = engine->GetTemplates().Instantiate("Traffic_Taxi");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Mesh and material must both match: a separate copy of either for each instance would fail here
  // even if the cars looked the same.
  EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->GetMesh(), b->GetComponent<engine::MeshRenderer>()->GetMesh());
  EXPECT_EQ(a->GetComponent<engine::MeshRenderer>()->SharedMaterial(), b->GetComponent<engine::MeshRenderer>()->SharedMaterial());
}

}  // namespace
