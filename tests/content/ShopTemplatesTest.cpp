/*
 * Checks that the shop's node templates and the pools serving them fit the shop dialogs. One test
 * adds the pools to a pooler part twice, once inside a scene's build function and once on a part
 * that already sits in a live scene, and expects the same keys both times. The other registers the
 * templates directly, instantiates each and follows the component references that the dialogs rely
 * on.
 */
#include "content/ui/ShopTemplates.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIParticleSystem.h"
#include "tests/support/EngineFixture.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogShop.h"
#include "ui/dialogs/DialogShopItem.h"
#include "ui/dialogs/Tab.h"
#include "utils/Pool.h"
#include "utils/PoolerPart.h"

namespace {

using Morvane::Utils::PoolerPart;

class ShopTemplatesTest : public testing_support::EngineFixture {
 protected:
  // The ASSERT leaves this helper alone, not the calling test; it guards the dereference of the
  // pool that follows.
  static void ExpectPools(const PoolerPart& part) {
    for (std::string_view key : content::SHOP_TEMPLATES) EXPECT_TRUE(part.HasPoolKey(key)) << key;
    // Every slot of the shipped table (27 cars) stays pooled between openings.
    ASSERT_NE(part.FindPool("DialogShopItem"), nullptr);
    EXPECT_GE(part.FindPool("DialogShopItem")->maxCount, 27);
  }
};

TEST_F(ShopTemplatesTest, PoolsAddedWhileTheSceneIsBuiltAndToARunningPart) {
  PoolerPart* built = nullptr;
  // The builder runs inside LoadSceneNow and hands the part out through the captured reference, so
  // `built` stays null until that call.
  engine->RegisterScene("Pools", [&built](engine::Scene& scene) {
    built = scene.CreateNode("Pools")->AddComponent<PoolerPart>();
    content::AddShopPools(*built);
  });
  engine->LoadSceneNow("Pools");
  ASSERT_NE(built, nullptr);
  ExpectPools(*built);
  // Adding the pools during the build puts them in place before the part starts, which is why one
  // shop is already waiting in the queue.
  EXPECT_EQ(built->FindPool("DialogShop")->queue.Count(), 1u) << "one shop made ready at start";

  // Here the part is added outside a scene build, and the pools must still be found by key
  // straight away.
  auto* running = MakeRoot()->AddComponent<PoolerPart>();
  content::AddShopPools(*running);
  ExpectPools(*running);
}

TEST_F(ShopTemplatesTest, TheTemplatesCarryWhatTheShopDrives) {
  content::RegisterShopTemplates(engine->GetTemplates());
  auto* shop = engine->GetTemplates().Instantiate("DialogShop", MakeRoot())->GetComponent<Morvane::Gapdrive::DialogShop>();
  ASSERT_NE(shop, nullptr);
  // The && chain stops at the first null reference, so the calls on ButtonBuy are made only once
  // it is known to be set.
  EXPECT_TRUE(shop->ButtonBuy && shop->ButtonBuy->TextPrice() && shop->ButtonBuy->Button());
  EXPECT_TRUE(shop->ButtonAd && shop->ButtonAd->TextPrice());
  EXPECT_TRUE(shop->ButtonExit && shop->textCoins && shop->canvasGroup);
  EXPECT_TRUE(shop->scroller && shop->scroller->content && shop->pageContainer && shop->indicatorContainer);
  EXPECT_TRUE(shop->indicatorGroup && shop->particleEffect && shop->particleEffect->sprite);

  auto* item = engine->GetTemplates().Instantiate("DialogShopItem", MakeRoot())->GetComponent<Morvane::Gapdrive::DialogShopItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->selected && item->locked && item->button && item->highlightedLocked && item->carImage);
  // A fresh item must not show the locked highlight until something switches it on.
  EXPECT_FALSE(item->highlightedLocked->ActiveSelf());
  EXPECT_NE(item->missingIcon, nullptr);

  engine::Node* page = engine->GetTemplates().Instantiate("DialogShopGroup", MakeRoot());
  EXPECT_NE(page->GetComponent<Morvane::Gapdrive::Tab>(), nullptr);
  engine::Node* dot = engine->GetTemplates().Instantiate("DialogShopGroupIndicator", MakeRoot());
  EXPECT_NE(dot->GetComponent<Morvane::Gapdrive::Tab>(), nullptr);
  EXPECT_NE(dot->GetComponent<engine::Toggle>(), nullptr);
}

}  // namespace
