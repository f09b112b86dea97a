/*
 * Checks the named interface sprites by reading the pixels of their textures. A table of expected
 * sizes is first held against the list of names, then drives the size and solid body checks, while
 * the edge and nine-slice tests walk the list of names itself. The remaining tests cover the
 * shared cache, the answer to an unknown name and the paths under which the renderer finds the
 * sprites. A new sprite therefore needs a row in the table as well as a name.
 */
#include "content/ui/UiSprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "content/ui/SdfCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace {

using content::SdfCanvas;
using content::UiSprites;

// One row of the size table: the name passed to UiSprites::Get, the texture size in pixels, and a
// sample point in pixel coordinates of that texture.
struct SpriteCase {
  const char* name;
  int width;
  int height;
  // A pixel inside a solid part of the shape (clearly visible: translucent boxes and the shade
  // count); none for the hollow ones.
  std::optional<glm::ivec2> solid;
};

// The sizes the interface is laid out with; a sprite that changes size must change here too.
const SpriteCase CASES[] = {
    {"Panel", 192, 192, glm::ivec2(96, 96)},
    {"PanelDark", 128, 128, glm::ivec2(64, 64)},
    {"RoundedRect", 96, 96, glm::ivec2(48, 48)},
    {"ShopItemFrame", 160, 160, glm::ivec2(80, 80)},
    {"ShopItemFrameLocked", 160, 160, glm::ivec2(80, 80)},
    {"SelectionFrame", 160, 160, glm::ivec2(80, 12)},
    {"ButtonGreen", 192, 160, glm::ivec2(96, 80)},
    {"ButtonBlue", 192, 160, glm::ivec2(96, 80)},
    {"ButtonOrange", 192, 160, glm::ivec2(96, 80)},
    {"ButtonGrey", 192, 160, glm::ivec2(96, 80)},
    {"RoundButtonGreen", 176, 176, glm::ivec2(88, 88)},
    {"RoundButtonBlue", 176, 176, glm::ivec2(88, 88)},
    {"RoundButtonOrange", 176, 176, glm::ivec2(88, 88)},
    {"RoundButtonGrey", 176, 176, glm::ivec2(88, 88)},
    {"ProgressBack", 128, 48, glm::ivec2(64, 24)},
    {"ProgressFill", 128, 48, glm::ivec2(64, 24)},
    {"SpeedTrack", 48, 128, glm::ivec2(24, 64)},
    {"SpeedFill", 48, 128, glm::ivec2(24, 64)},
    {"SpeedHand", 96, 48, glm::ivec2(48, 24)},
    {"SpeedometerDial", 320, 320, glm::ivec2(160, 160)},
    {"SpeedometerNeedle", 320, 320, glm::ivec2(160, 160)},
    {"Circle", 128, 128, glm::ivec2(64, 64)},
    {"Ring", 128, 128, glm::ivec2(64, 120)},
    {"Glow", 256, 256, glm::ivec2(128, 128)},
    {"Shade", 256, 256, glm::ivec2(128, 128)},
    {"Badge", 64, 64, glm::ivec2(32, 32)},
    {"Coin", 128, 128, glm::ivec2(64, 64)},
    {"Pause", 160, 160, glm::ivec2(62, 82)},
    {"Play", 160, 160, glm::ivec2(80, 82)},
    {"SoundOn", 160, 160, glm::ivec2(50, 82)},
    {"SoundOff", 160, 160, glm::ivec2(44, 82)},
    {"NoAds", 160, 160, glm::ivec2(80, 82)},
    {"Lock", 128, 128, glm::ivec2(50, 46)},
    {"Car", 256, 128, glm::ivec2(128, 56)},
    {"Star", 160, 160, glm::ivec2(80, 82)},
    {"Check", 128, 128, glm::ivec2(54, 44)},
    {"Close", 128, 128, glm::ivec2(64, 64)},
    {"Arrow", 128, 128, glm::ivec2(60, 66)},
    {"Restart", 160, 160, glm::ivec2(40, 78)},
    {"Video", 160, 160, glm::ivec2(40, 82)},
    {"Gear", 160, 160, glm::ivec2(80, 112)},
    {"Vibrate", 160, 160, glm::ivec2(80, 44)},
    {"Wheel", 160, 160, glm::ivec2(80, 82)},
    {"Swap", 160, 160, glm::ivec2(80, 104)},
    {"Stopwatch", 160, 160, glm::ivec2(80, 92)},
    {"FullScreen", 160, 160, glm::ivec2(50, 34)},
    {"SwitchTrack", 192, 96, glm::ivec2(96, 48)},
    {"Knob", 112, 112, glm::ivec2(56, 56)},
};

// Pixels are stored row by row with four bytes each, alpha last. In a texture 4 wide, pixel (2, 1)
// has its alpha at (1 * 4 + 2) * 4 + 3 = 27. The coordinates are not checked, so callers must stay
// inside the texture.
uint8_t AlphaAt(const engine::Texture& texture, int x, int y) {
  return texture.Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(texture.Width()) + static_cast<size_t>(x)) * 4 + 3];
}

// Built sprites stay cached across the tests of this binary, as they would in the game.
using UiSpritesTest = testing_support::EngineFixture;

// Comparing the sets catches both a sprite without a row and a row without a sprite.
TEST_F(UiSpritesTest, TheSizeTableCoversEveryName) {
  std::set<std::string> table;
  for (const SpriteCase& c : CASES) table.insert(c.name);
  const std::set<std::string> names(UiSprites::Names().begin(), UiSprites::Names().end());
  EXPECT_EQ(table, names);
  // A set drops repeats, so a name listed twice makes it smaller than the list it was filled from.
  EXPECT_EQ(names.size(), UiSprites::Names().size()) << "a name is listed twice";
}

TEST_F(UiSpritesTest, EveryNameBuildsASpriteOfItsSizeWithASolidBody) {
  for (const SpriteCase& c : CASES) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<engine::Sprite> sprite = UiSprites::Get(c.name);
    // The null checks are fatal because the lines after them dereference the sprite and its
    // texture.
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetTexture(), nullptr);
    const engine::Texture& texture = *sprite->GetTexture();
    EXPECT_EQ(texture.Width(), c.width);
    EXPECT_EQ(texture.Height(), c.height);
    EXPECT_EQ(sprite->Size(), glm::vec2(c.width, c.height));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100.0f) << "one sprite pixel per interface unit";
    EXPECT_EQ(texture.GetFilterMode(), engine::FilterMode::BILINEAR);
    if (c.solid) {
      // The bound is 100 of 255 rather than near 255, so that translucent bodies pass while an
      // empty or barely tinted pixel fails.
      EXPECT_GT(AlphaAt(texture, c.solid->x, c.solid->y), 100) << "at " << c.solid->x << ", " << c.solid->y;
    }
  }
}

TEST_F(UiSpritesTest, HollowShapesAreOpenInTheMiddle) {
  for (const char* name : {"Ring", "SelectionFrame"}) {
    const engine::Texture& texture = *UiSprites::Get(name)->GetTexture();
    // The middle pixel may keep a faint trace, up to 9 of 255, but no visible fill.
    EXPECT_LT(AlphaAt(texture, texture.Width() / 2, texture.Height() / 2), 10) << name;
  }
}

TEST_F(UiSpritesTest, EdgesAreAntiAliased) {
  for (const std::string& name : UiSprites::Names()) {
    const engine::Texture& texture = *UiSprites::Get(name)->GetTexture();
    int partial = 0;
    for (int y = 0; y < texture.Height(); ++y) {
      for (int x = 0; x < texture.Width(); ++x) {
        const uint8_t a = AlphaAt(texture, x, y);
        partial += (a > 0 && a < 255) ? 1 : 0;
      }
    }
    // The bound grows with the sprite: one 128 pixels wide needs at least 65 partly covered
    // pixels, so a few stray ones are not enough.
    EXPECT_GT(partial, texture.Width() / 2) << name << " has hard, aliased edges";
  }
  // A hard-edged disc of radius 63: the pixels its outline passes through are partly covered.
  const engine::Texture& circle = *UiSprites::Get("Circle")->GetTexture();
  EXPECT_EQ(AlphaAt(circle, 64, 64), 255);
  EXPECT_EQ(AlphaAt(circle, 2, 2), 0);
  // The pixel's centre is (108.5, 108.5), 44.5 from the middle (64, 64) on each axis, which makes
  // a distance of 62.93 against the radius of 63. The outline passes almost through that centre,
  // so about half coverage is expected and the bounds leave wide room around it.
  const uint8_t edge = AlphaAt(circle, 108, 108);  // its centre lies 0.07 inside the outline
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 215);
}

TEST_F(UiSpritesTest, TransparentPixelsNextToAShapeKeepItsColour) {
  // Bilinear filtering mixes in the colour of fully transparent neighbours; black ones would
  // draw a dark fringe around every white glyph.
  const engine::Texture& circle = *UiSprites::Get("Circle")->GetTexture();
  const engine::Color outside = circle.GetPixel(110, 110);  // 2.8 pixels outside the outline
  EXPECT_EQ(outside.a, 0.0f);
  // Halfway between an opaque white pixel and a transparent black one, filtering would give colour
  // 0.5 at alpha 0.5, a grey edge. The colour must therefore be near white even where alpha is 0.
  EXPECT_GT(outside.r, 0.9f);
  EXPECT_GT(outside.g, 0.9f);
  EXPECT_GT(outside.b, 0.9f);
}

TEST_F(UiSpritesTest, NineSliceBordersLieInsideAndStretchCleanly) {
  int sliced = 0;
  for (const std::string& name : UiSprites::Names()) {
    std::shared_ptr<engine::Sprite> sprite = UiSprites::Get(name);
    if (!sprite->HasBorder()) continue;
    ++sliced;
    SCOPED_TRACE(name);
    const glm::vec4 b = sprite->Border();
    const engine::Texture& texture = *sprite->GetTexture();
    // x and z are cut from the first and last columns, y and w from the first and last rows. Each
    // must be at least one pixel, and opposite ones must add up to less than the texture, or no
    // centre would be left to stretch.
    EXPECT_GE(std::min({b.x, b.y, b.z, b.w}), 1.0f);
    EXPECT_LT(b.x + b.z, static_cast<float>(texture.Width()));
    EXPECT_LT(b.y + b.w, static_cast<float>(texture.Height()));
    // The centre column is stretched sideways and the centre row upwards: every row must be
    // the same across the centre columns, and every column the same across the centre rows,
    // or stretching smears a curve.
    const int x0 = static_cast<int>(b.x), x1 = texture.Width() - static_cast<int>(b.z);
    const int y0 = static_cast<int>(b.y), y1 = texture.Height() - static_cast<int>(b.w);
    for (int y = 0; y < texture.Height(); ++y) {
      // Each row is compared with its own pixel in the first centre column, allowing 2 of 255 for
      // rounding. Rows in the borders are included because those strips are stretched sideways
      // too. The check is fatal, so a bad sprite reports its first mismatch instead of thousands.
      for (int x = x0; x < x1; ++x) ASSERT_LE(std::abs(AlphaAt(texture, x, y) - AlphaAt(texture, x0, y)), 2) << x << "," << y;
    }
    for (int x = 0; x < texture.Width(); ++x) {
      for (int y = y0; y < y1; ++y) ASSERT_LE(std::abs(AlphaAt(texture, x, y) - AlphaAt(texture, x, y0)), 2) << x << "," << y;
    }
  }
  // Sprites without a border are skipped above, so if borders went missing the loop would pass
  // with nothing checked. This minimum prevents that.
  EXPECT_GE(sliced, 14);
}

TEST_F(UiSpritesTest, SpritesAreBuiltOnceAndShared) {
  std::shared_ptr<engine::Sprite> first = UiSprites::Get("Coin");
  // Comparing the pointers shows that the second call hands back the same object, not an equal
  // copy.
  EXPECT_EQ(UiSprites::Get("Coin"), first);
  EXPECT_NE(UiSprites::Get("Pause"), first);
}

TEST_F(UiSpritesTest, UnknownNameWarnsAndGivesNothing) {
  EXPECT_EQ(UiSprites::Get("Spaceship"), nullptr);
  EXPECT_TRUE(log.Has("UiSprites: unknown sprite 'Spaceship'"));
  EXPECT_FALSE(UiSprites::Has("Spaceship"));
  SdfCanvas canvas(3, 3);
  // The value 7 is a marker: a failed Draw must leave the caller's border as it was, and the
  // canvas must keep its width of 3.
  glm::vec4 border(7.0f);
  EXPECT_FALSE(UiSprites::Draw("Spaceship", canvas, border));
  EXPECT_EQ(canvas.Width(), 3);
  EXPECT_EQ(border, glm::vec4(7.0f));
}

TEST_F(UiSpritesTest, RegisterAllPublishesEverySpriteUnderItsResourcePath) {
  engine::Renderer& renderer = engine::Renderer::Get();
  UiSprites::RegisterAll(renderer);
  // The path is the name behind "UI/", as in "UI/Coin", and loading it must give the very sprite
  // that Get returns, not a second build.
  for (const std::string& name : UiSprites::Names()) EXPECT_EQ(renderer.LoadSprite("UI/" + name), UiSprites::Get(name)) << name;
}

}  // namespace
