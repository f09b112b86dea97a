// The car shop in the real binary, played through touches: it opens from the start screen, its
// 27 shipped cars make three pages, the buy button buys a car of the page shown through the
// roulette (or moves on from a page whose cars are all owned), and the save game after the exit
// holds the car and the coins spent. Only the screenshot frames are drawn.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

constexpr int START_COINS = 5000;
// The shipped car table lists ids 1 to 27 in order, nine to a page.
constexpr int CARS = 27;
constexpr int PER_PAGE = 9;

// Frames of the script. The start screen is up by frame 190; the shop has scaled in well before
// the first swipe; a page snaps in a quarter of a second, so swipes come half a second apart.
constexpr long long OPEN_FRAME = 240;
constexpr long long FIRST_SWIPE_FRAME = 290;
constexpr long long SWIPE_FRAMES = 30;
constexpr long long FIRST_BUY_FRAME = 400;
constexpr long long PRESS_FRAMES = 40;
// After the last press: the roulette runs a little over five seconds (each of its steps lasts
// whole frames), lands on the winner for one, then the slot opens with the celebration.
constexpr long long LANDING_AFTER_PRESS = 355;
constexpr long long CELEBRATION_AFTER_PRESS = 400;
constexpr long long EXIT_AFTER_PRESS = 480;

// Touch points at 270 x 480: the start screen's car collection button, and in the shop the buy
// and exit buttons and a row of slots to swipe over.
constexpr int COLLECTION_X = 44, COLLECTION_Y = 429;
constexpr int BUY_X = 135, BUY_Y = 407;
constexpr int EXIT_X = 232, EXIT_Y = 62;
constexpr int SWIPE_Y = 200;

// Only what the screenshots check is drawn.
const std::string DRAW_SHOTS_ONLY = "--render-every 1000000";

// A quick drag from right to left: the next page slides in.
std::string Swipe(long long frame) {
  const std::string y = " " + std::to_string(SWIPE_Y) + "\n";
  auto at = [&](long long later, const char* touch) { return std::to_string(frame + later) + touch + y; };
  return at(0, " down 230") + at(1, " move 190") + at(2, " move 140") + at(3, " move 90") + at(4, " up 60");
}

std::vector<int> Range(int first, int last) {
  std::vector<int> ids;
  for (int id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The id of the car in the log's "Buy Car: CarDef id=N ..." lines, in order.
std::vector<int> BoughtCarIds(const std::vector<std::string>& lines) {
  const std::string prefix = "#ControllerModel# Buy Car: CarDef id=";
  std::vector<int> ids;
  for (const std::string& line : lines) {
    if (line.starts_with(prefix)) ids.push_back(std::stoi(line.substr(prefix.size())));
  }
  return ids;
}

std::vector<int> Sorted(std::vector<int> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

struct ShopCase {
  const char* name;
  std::vector<int> owned;  // ids owned before the visit
  int swipes = 0;          // pages swiped on before the first press on buy
  int presses = 1;         // presses on buy, the roulette follows the last
  int page = 0;            // page (from 0) whose car the roulette opens
  int price = 0;           // the prices table's entry for the number of cars owned
  bool roulette = true;    // false: a single locked car, lit at once
  bool nothingToBuy = false;
  bool keepShots = false;  // the shop before, during and after a roulette, kept in out/e2e/
};

class ShopTest : public testing::TestWithParam<ShopCase> {};

TEST_P(ShopTest, BuysACarOfThePageShownAndTheSaveAfterTheExitHoldsIt) {
  const ShopCase& c = GetParam();
  TempDir data("gapdrive-e2e");
  e2e::WriteSave(data, {{"level", 1}, {"coins", START_COINS}, {"carsOwned", c.owned}, {"carCurrent", c.owned.front()}});

  std::string script = e2e::Tap(OPEN_FRAME, COLLECTION_X, COLLECTION_Y);
  for (int s = 0; s < c.swipes; ++s) script += Swipe(FIRST_SWIPE_FRAME + s * SWIPE_FRAMES);
  const long long lastPress = FIRST_BUY_FRAME + (c.presses - 1) * PRESS_FRAMES;
  for (long long frame = FIRST_BUY_FRAME; frame <= lastPress; frame += PRESS_FRAMES) {
    script += e2e::Tap(frame, BUY_X, BUY_Y);
  }
  script += e2e::Tap(lastPress + EXIT_AFTER_PRESS, EXIT_X, EXIT_Y);

  e2e::GameRun run;
  run.frames = lastPress + EXIT_AFTER_PRESS + 60;
  run.options = e2e::Script(data, "shop.input", script) + " " + DRAW_SHOTS_ONLY;
  if (c.keepShots) {
    run.shots = {{FIRST_BUY_FRAME - 1, "shop_before.png"},
                 {lastPress + 90, "shop_roulette.png"},
                 {lastPress + LANDING_AFTER_PRESS, "shop_landing.png"},
                 {lastPress + CELEBRATION_AFTER_PRESS, "shop_celebration.png"},
                 {lastPress + EXIT_AFTER_PRESS - 10, "shop_after.png"}};
  }
  const auto result = run.Play(data);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_FALSE(result.Contains("Exception")) << result.output;
  EXPECT_FALSE(result.Contains("Error: ")) << result.output;

  const std::vector<int> bought = BoughtCarIds(result.lines);
  ASSERT_EQ(bought.size(), 1u) << result.output;
  const int car = bought.front();
  EXPECT_GE(car, c.page * PER_PAGE + 1) << "bought on another page\n" << result.output;
  EXPECT_LE(car, (c.page + 1) * PER_PAGE) << "bought on another page\n" << result.output;
  EXPECT_EQ(std::count(c.owned.begin(), c.owned.end(), car), 0) << "an owned car sold again";
  EXPECT_TRUE(result.HasLine("#ControllerModel# Car bought")) << result.output;
  EXPECT_EQ(result.HasLine("#DialogShop# Only 1 to buy"), !c.roulette) << result.output;
  EXPECT_EQ(result.HasLine("#DialogShop# Nothing to buy"), c.nothingToBuy) << result.output;
  // The exit button leads back to a fresh start screen once the car is out.
  const std::string missing = e2e::MissingInOrder(
      result.lines, {"#Tutorial# Tutorial.Init", "#ControllerModel# Car bought", "#Tutorial# Tutorial.Init"});
  EXPECT_TRUE(missing.empty()) << "missing or out of order: " << missing << "\n" << result.output;

  const auto save = e2e::SavedGame(data);
  ASSERT_TRUE(save.is_object()) << result.output;
  EXPECT_EQ(Sorted(save["carsOwned"].get<std::vector<int>>()), Sorted(Join(c.owned, {car})));
  EXPECT_EQ(save["coins"], START_COINS - c.price);
  // The car revealed becomes the player's car.
  EXPECT_EQ(save["carCurrent"], car);
}

INSTANTIATE_TEST_SUITE_P(
    Visits, ShopTest,
    testing::Values(
        ShopCase{.name = "FirstPage", .owned = {3}, .page = 0, .price = 200, .keepShots = true},
        // A fourth swipe finds no fourth page: the third stays shown.
        ShopCase{.name = "ThreeSwipesStayOnTheThirdPage", .owned = {3}, .swipes = 3, .page = 2, .price = 200},
        ShopCase{.name = "OwnedFirstPageMovesOnToTheSecond", .owned = Range(1, PER_PAGE), .page = 1, .price = 1000},
        // From the last of three pages the buy button comes round to the first.
        ShopCase{.name = "OwnedThirdPageComesRoundToTheFirst",
                 .owned = Join({3}, Range(2 * PER_PAGE + 1, CARS)),
                 .swipes = 2,
                 .page = 0,
                 .price = 1000},
        // Each press moves on one page; the second page holds nothing to buy, the third does.
        ShopCase{.name = "TwoOwnedPagesTakeTwoPresses",
                 .owned = Range(1, 2 * PER_PAGE),
                 .presses = 2,
                 .page = 2,
                 .price = 2000,
                 .nothingToBuy = true},
        ShopCase{.name = "LastLockedCarOfThePageOpensWithoutARoulette",
                 .owned = Range(1, PER_PAGE - 1),
                 .page = 0,
                 .price = 800,
                 .roulette = false}),
    [](const testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

}  // namespace
