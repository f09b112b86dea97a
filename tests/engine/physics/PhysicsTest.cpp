/*
 * Places boxes under one root, moves them by writing their local positions, steps frames and
 * compares the contacts, trigger entries and ray hits with hand-computed geometry. Boxes built by
 * the fixture carry a recorder that appends to one shared journal, so a test can check both who
 * was told and in what order. Position changes normally reach the physics shapes when a frame
 * runs, so the tests step frames between a move and its check, except where synchronisation itself
 * is tested. One test compares the pair search with a brute-force overlap count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Records what the physics system tells the node it sits on.
struct Recorder : Component {
  std::vector<Collision> contacts;
  std::vector<Collider*> triggers;
  // Stays null for recorders added by hand; those keep only their own lists. Box points it at the
  // fixture's journal.
  std::vector<std::string>* journal = nullptr;
  void OnCollisionEnter(const Collision& c) override {
    contacts.push_back(c);
    // "<" marks a contact and "?" a trigger entry, with the node that was told on the left:
    // "Car<Wall" means Car heard about Wall.
    if (journal) journal->push_back(GetNode()->Name() + "<" + c.node->Name());
  }
  void OnTriggerEnter(Collider& other) override {
    triggers.push_back(&other);
    if (journal) journal->push_back(GetNode()->Name() + "?" + other.GetNode()->Name());
  }
};

class PhysicsTest : public testing_support::EngineFixture {
 protected:
  Node* root = nullptr;
  std::vector<std::string> journal;
  void SetUp() override { root = MakeRoot(); }

  // Builds a direct child of root, so position is also the world position. With body set, the box
  // gets a kinematic Rigidbody, which stays where the test puts it instead of following a
  // velocity. Without it, the box is a bare collider and can only touch something that has a body.
  Node* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool body, bool trigger = false) {
    Node* node = root->AddChild(name);
    node->localPosition = position;
    if (body) node->AddComponent<Rigidbody>()->isKinematic = true;
    auto* collider = node->AddComponent<BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    node->AddComponent<Recorder>()->journal = &journal;
    return node;
  }
  // Dereferences the component directly, so the node must carry a Recorder, as those made by Box
  // do.
  static Recorder& Rec(Node* n) { return *n->GetComponent<Recorder>(); }
};

TEST_F(PhysicsTest, AContactIsReportedOnceToBothSidesWithWherTheyTouch) {
  Node* car = Box("Car", {0, 0.5f, -3}, {1, 1, 2}, true);
  Node* wall = Box("Wall", {0, 0.5f, 2}, {4, 1, 1}, false);
  Frames(2);
  EXPECT_TRUE(journal.empty());
  car->localPosition.z = 0.4f;  // front at 1.4, wall's back at 1.5: not yet
  Frames(1);
  EXPECT_TRUE(journal.empty());
  // The front is now at 1.6 and the wall's back at 1.5, an overlap of 0.1. The contact point is
  // expected midway, at 1.55.
  car->localPosition.z = 0.6f;
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Car<Wall", "Wall<Car"}));
  const Collision& c = Rec(car).contacts.at(0);
  EXPECT_EQ(c.collider, wall->GetComponent<BoxCollider>());
  EXPECT_EQ(c.thisCollider, car->GetComponent<BoxCollider>());
  // The field describes the other side, and the wall was built without a body.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GE(c.ContactCount(), 1);
  EXPECT_NEAR(c.GetContact(0).point.z, 1.55f, 1e-3f);
  EXPECT_NEAR(c.GetContact(0).normal.z, -1.0f, 1e-4f);  // from the wall towards the car
  EXPECT_NEAR(Rec(wall).contacts.at(0).GetContact(0).normal.z, 1.0f, 1e-4f);
  Frames(10);  // still touching: nothing new
  EXPECT_EQ(journal.size(), 2u);
  // Moving away for one frame ends the touch, so coming back counts as a new one and adds two more
  // entries.
  car->localPosition.z = -3.0f;
  Frames(1);
  car->localPosition.z = 0.6f;
  Frames(1);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PhysicsTest, TheBodysNodeHearsAboutContactsOfColliderBelowIt) {
  // The player's car: the body and the handler on the car, the collider on the model below.
  Node* car = root->AddChild("Player");
  car->AddComponent<Rigidbody>()->isKinematic = true;
  auto* carRecorder = car->AddComponent<Recorder>();
  Node* model = car->AddChild("Model")->AddChild("Mesh");
  model->AddComponent<BoxCollider>()->size = {1, 1, 2};
  auto* modelRecorder = model->AddComponent<Recorder>();
  // Its back is at z 0.5 and the player's mesh reaches z 1, so they overlap from the first frame.
  Node* traffic = Box("Traffic", {0.3f, 0, 1.5f}, {1, 1, 2}, true);
  Frames(1);
  ASSERT_EQ(carRecorder->contacts.size(), 1u);
  EXPECT_EQ(modelRecorder->contacts.size(), 1u);
  EXPECT_EQ(carRecorder->contacts[0].node, traffic);
  // The other side is given the body found above the touching collider, not one on the collider's
  // own node.
  EXPECT_EQ(Rec(traffic).contacts.at(0).rigidbody, car->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, ContactsNeedABodyOnOneSide) {
  Box("StaticA", {0, 0, 0}, {1, 1, 1}, false);
  // The two boxes overlap by 0.5 along x, so only the missing body keeps them from being counted
  // as a pair.
  Box("StaticB", {0.5f, 0, 0}, {1, 1, 1}, false);
  Frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Physics::Get().TouchingPairs(), 0u);
}

TEST_F(PhysicsTest, TriggerEntriesAreReportedOncePerEntry) {
  Node* car = Box("Car", {0, 0.5f, -5}, {1, 1, 2}, true);
  Node* coin = Box("Coin", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, false, true);
  Frames(1);
  // The coin spans z -0.25 to 0.25 and the car reaches 1 ahead of its centre. At -4 the front is
  // at -3, still clear; at -1 it is at 0, inside the coin. The later positions stay inside and
  // must add nothing.
  for (float z : {-4.0f, -1.0f, -0.5f, 0.0f, 0.5f}) {
    car->localPosition.z = z;
    Frames(1);
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"Car?Coin", "Coin?Car"}));
  EXPECT_TRUE(Rec(car).contacts.empty());
  EXPECT_EQ(Rec(car).triggers.at(0), coin->GetComponent<BoxCollider>());
  car->localPosition.z = 5.0f;
  Frames(1);
  car->localPosition.z = 0.0f;
  Frames(1);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PhysicsTest, ACoinPickedUpByOneColliderIsNotPickedUpAgainByAnother) {
  // The car's body and its trigger volume both reach the coin in the same step.
  Node* car = Box("Car", {0, 0.5f, 0}, {1, 1, 2}, true);
  Node* volume = car->AddChild("Volume");
  auto* trigger = volume->AddComponent<BoxCollider>();
  trigger->size = {1.5f, 1, 2.5f};
  trigger->isTrigger = true;
  struct Picker : Component {
    int picked = 0;
    void OnTriggerEnter(Collider& other) override {
      ++picked;
      // Switching the coin off in the first callback must also cancel the second pair already
      // overlapping in this step, otherwise picked would reach 2.
      other.GetNode()->SetActive(false);  // back to its pool
    }
  };
  auto* picker = car->AddComponent<Picker>();
  Box("Coin", {0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, false, true);
  Frames(1);
  EXPECT_EQ(picker->picked, 1);
}

TEST_F(PhysicsTest, DisabledCollidersAreIgnoredAndTouchAnewWhenEnabled) {
  Node* car = Box("Car", {0, 0, -5}, {1, 1, 2}, true);
  Node* obstacle = Box("Obstacle", {0, 0, 0}, {1, 1, 1}, false);
  auto* collider = car->GetComponent<BoxCollider>();
  collider->SetEnabled(false);  // after a crash
  car->localPosition.z = 0.0f;
  Frames(3);
  EXPECT_TRUE(journal.empty());
  RaycastHit hit;
  // The ray may still hit the obstacle, so only a hit on the car counts as wrong. Enabled, the car
  // would be hit first, as its back is at -1 and the obstacle's at -0.5.
  EXPECT_FALSE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 20.0f, hit, ALL_LAYERS) && hit.node == car);
  collider->SetEnabled(true);  // protection over, still overlapping the obstacle
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"Car<Obstacle", "Obstacle<Car"}));
  // Deactivating the node ends the touch just as disabling the collider does, so reactivating it
  // reports both sides again: 2 + 2 entries.
  obstacle->SetActive(false);
  Frames(1);
  obstacle->SetActive(true);
  Frames(1);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PhysicsTest, HandlersMayDestroyWhatTheyTouch) {
  Node* car = Box("Car", {0, 0, 0}, {1, 1, 2}, true);
  Box("A", {0, 0, 0.5f}, {1, 1, 1}, false);
  Box("B", {0, 0, -0.5f}, {1, 1, 1}, false);
  struct Eater : Component {
    // Destroys the other node from within the callback. A and B start overlapping the car in the
    // same step, so delivery must survive the loss of one and still report the other.
    void OnCollisionEnter(const Collision& c) override { Engine::Instance().Destroy(c.node); }
  };
  car->AddComponent<Eater>();
  Frames(2);
  EXPECT_EQ(root->ChildCount(), 1u);
  EXPECT_EQ(Rec(car).contacts.size(), 2u);
}

TEST_F(PhysicsTest, RaysSkipTheColliderTheyStartInAndFollowLayerMasks) {
  // The traffic probe: from the front face of the car's own box, straight ahead.
  Node* self = Box("Self", {0, 0.5f, 0}, {1, 1, 2}, true);
  Node* ahead = Box("Ahead", {0, 0.5f, 3}, {1, 1, 2}, true);
  Node* coin = Box("Coin", {0, 0.5f, 1.5f}, {0.3f, 0.3f, 0.3f}, false, true);
  coin->layer = 5;
  Frames(1);
  RaycastHit hit;
  // Self is skipped because the ray starts at its centre. Triggers are hit by default, so the coin
  // at 1.35 comes before Ahead at 2.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 5.0f, hit));  // starts inside itself
  EXPECT_EQ(hit.node, coin);
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 1}, {0, 0, 1}, 5.0f, hit, ALL_LAYERS, QueryTriggers::IGNORE));
  EXPECT_EQ(hit.node, ahead);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
  // Clears only bit 5 of the mask, which hides the coin by its layer instead of by its being a
  // trigger.
  ASSERT_TRUE(Physics::Raycast({0, 0.5f, 1}, {0, 0, 1}, 5.0f, hit, ~(1u << 5)));
  EXPECT_EQ(hit.node, ahead);
  // Ahead's near face is 1.0 away, just beyond the length of 0.9.
  EXPECT_FALSE(Physics::Raycast({0, 0.5f, 1}, {0, 0, 1}, 0.9f, hit, ~(1u << 5)));
  // The lane probe runs backwards through the car's own lane and finds the car.
  ASSERT_TRUE(Physics::Raycast({0.35f, 0.25f, 8}, {0, 0, -1}, 16.0f, hit, ~(1u << 5)));
  EXPECT_EQ(hit.node, ahead);
  // No frame runs before the next ray, so deactivation must take effect on queries at once.
  ahead->SetActive(false);
  ASSERT_TRUE(Physics::Raycast({0.35f, 0.25f, 8}, {0, 0, -1}, 16.0f, hit, ~(1u << 5)));
  EXPECT_EQ(hit.node, self);
}

TEST_F(PhysicsTest, RaysSeeShapesAsLastSynchronised) {
  Node* box = Box("Box", {0, 0, 5}, {1, 1, 1}, false);
  Frames(1);
  box->localPosition.x = 3.0f;
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));  // where it was at the last frame
  // Brings the shapes up to date without running a frame. The box now spans x 2.5 to 3.5, clear of
  // the ray.
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
  // From here a query picks up moved nodes by itself, so the next ray sees the box back at x 0
  // with no explicit sync.
  Physics::SetAutoSyncTransforms(true);
  box->localPosition.x = 0.0f;
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
  // A collider enabled since the last frame is seen where it is now.
  Node* late = Box("Late", {6, 0, 5}, {1, 1, 1}, false);
  // Moved before its shape was ever synchronised. At x 6 it would span 5.5 to 6.5 and the ray at x
  // 8 would miss, so a hit proves the current position is used even with automatic sync off.
  late->localPosition.x = 8.0f;
  Physics::SetAutoSyncTransforms(false);
  EXPECT_TRUE(Physics::Raycast({8, 0, 0}, {0, 0, 1}, 10.0f));
}

TEST_F(PhysicsTest, RaysSeeRotatedBoxesAsTheyAre) {
  Node* turned = Box("Turned", {0, 0, 5}, {0.2f, 1, 4}, false);
  turned->SetLocalEulerAngles({0, 90, 0});  // now 4 wide and 0.2 deep
  Frames(1);
  // The turned box reaches 2 to either side, so x 1.5 hits and 2.5 misses. Unturned it would reach
  // only 0.1 and both would miss.
  EXPECT_TRUE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, 10.0f));
  EXPECT_FALSE(Physics::Raycast({2.5f, 0, 0}, {0, 0, 1}, 10.0f));
}

TEST_F(PhysicsTest, IgnoredLayersDoNotTouch) {
  Node* a = Box("A", {0, 0, 0}, {1, 1, 1}, true);
  Node* b = Box("B", {0.5f, 0, 0}, {1, 1, 1}, true);
  a->layer = 3;
  b->layer = 4;
  Physics::IgnoreLayerCollision(3, 4);
  Frames(1);
  EXPECT_TRUE(journal.empty());
  // The boxes have overlapped all along, but the ignored pair was never recorded as touching, so
  // lifting the ban reports it as new.
  Physics::IgnoreLayerCollision(3, 4, false);
  Frames(1);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(PhysicsTest, SweepFindsTheSamePairsAsTestingEveryPair) {
  // A road's worth of cars, coins and obstacles scattered at random, some turned.
  std::vector<Node*> nodes;
  for (int i = 0; i < 170; ++i) {
    glm::vec3 p(Random::Range(-3.0f, 3.0f), 0.5f, Random::Range(-20.0f, 200.0f));
    // Only the first 40 boxes get a body; the other 130 are bare colliders.
    Node* n = Box("N" + std::to_string(i), p, {Random::Range(0.3f, 1.5f), 1, Random::Range(0.3f, 3.0f)}, i < 40);
    n->SetLocalEulerAngles({0, Random::Range(-30.0f, 30.0f), 0});
    nodes.push_back(n);
  }
  Frames(1);
  size_t expected = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (size_t j = i + 1; j < nodes.size(); ++j) {
      // Pairs with no body on either side are not tracked, so the brute-force count has to leave
      // them out too.
      if (i >= 40 && j >= 40) continue;
      if (Obb::Overlap(nodes[i]->GetComponent<BoxCollider>()->WorldShape(), nodes[j]->GetComponent<BoxCollider>()->WorldShape())) {
        ++expected;
      }
    }
  }
  // Guards against a scatter without overlaps, where the comparison below would hold trivially.
  EXPECT_GT(expected, 0u);
  EXPECT_EQ(Physics::Get().TouchingPairs(), expected);
  size_t reported = 0;
  for (Node* n : nodes) reported += Rec(n).contacts.size();
  // Each pair is reported once to either side, hence twice the pair count.
  EXPECT_EQ(reported, expected * 2);
}

TEST_F(PhysicsTest, MovingBodiesFollowTheirVelocity) {
  Node* n = root->AddChild("Mover");
  auto* body = n->AddComponent<Rigidbody>();
  body->velocity = {0, 0, 6};
  // 30 frames at 6 units per second cover 3 units, so a frame lasts 1/60 second.
  Frames(30);
  EXPECT_NEAR(n->localPosition.z, 3.0f, 1e-3f);
  // The velocity is still 6, but a kinematic body no longer follows it, so z stays at 3.
  body->isKinematic = true;
  Frames(30);
  EXPECT_NEAR(n->localPosition.z, 3.0f, 1e-3f);
}

}  // namespace
