/*
 * Checks the mesh and the glyph atlas that a text label produces for different scales, alignments,
 * sizes and styles. MakeText places a label in the middle of the canvas, and a frame is run so
 * that its mesh is built before a test inspects the vertices or the atlas. Positions are relative
 * to the label's centre, so a 400 x 100 label reaches from (-200, -50) to (200, 50).
 */
#include "engine/ui/Text.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Font.h"
#include "tests/engine/ui/UITestFixture.h"

namespace {

using engine::Text;
using testing_support::UITestFixture;

class TextTest : public UITestFixture {
 protected:
  Text* MakeText(const char* content, glm::vec2 size, int fontSize = 40) {
    engine::Node* node = AddRect(canvasNode, "Label", {540, 960}, size);
    auto* text = node->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetText(content);
    return text;
  }
  // Folds the vertices into their largest or smallest coordinates. The starting value lies far
  // outside real positions, so the first vertex replaces it. An empty mesh returns that starting
  // value and fails the comparisons.
  static glm::vec2 Extent(const Text& t, bool max) {
    glm::vec2 m(max ? -1e9f : 1e9f);
    for (const auto& v : t.Mesh().Vertices()) m = max ? glm::max(m, v.position) : glm::min(m, v.position);
    return m;
  }
};

TEST_F(TextTest, GlyphsComeFromAnAtlasAtTheScreenSize) {
  canvas->SetScaleFactor(2.0f);
  Text* text = MakeText("Gapdrive", {400, 100}, 20);
  Frames(1);
  // Eight characters with one four-cornered quad each.
  EXPECT_EQ(text->Mesh().CurrentVertCount(), 8 * 4);
  // Rasterised at 40 pixels, not drawn from 20-pixel glyphs scaled up.
  EXPECT_EQ(text->MainTexture(), engine::Font::Default(false)->Atlas(40));
  // Every vertex lands on the pixel grid (half units at scale 2).
  for (const auto& v : text->Mesh().Vertices()) {
    EXPECT_FLOAT_EQ(v.position.x * 2.0f, std::round(v.position.x * 2.0f));
    EXPECT_FLOAT_EQ(v.position.y * 2.0f, std::round(v.position.y * 2.0f));
  }
}

TEST_F(TextTest, ScaleChangeRebuildsAtTheNewSize) {
  Text* text = MakeText("Coins", {400, 100}, 20);
  Frames(1);
  EXPECT_EQ(text->MainTexture(), engine::Font::Default(false)->Atlas(20));
  canvas->SetScaleFactor(1.5f);
  Frames(2);
  // 20 units at scale 1.5 need glyphs of 30 pixels.
  EXPECT_EQ(text->MainTexture(), engine::Font::Default(false)->Atlas(30));
}

TEST_F(TextTest, AlignmentPlacesTheLine) {
  Text* text = MakeText("1/10", {400, 100});
  text->SetAlignment(engine::TextAnchor::MIDDLE_RIGHT);
  Frames(1);
  // The tolerance leaves room for the space between a glyph's shape and the edge of its line.
  EXPECT_NEAR(Extent(*text, true).x, 200.0f, 4.0f);
  text->SetAlignment(engine::TextAnchor::UPPER_LEFT);
  Frames(1);
  EXPECT_NEAR(Extent(*text, false).x, -200.0f, 5.0f);
  EXPECT_NEAR(Extent(*text, true).y, 50.0f, 12.0f);
}

TEST_F(TextTest, LongTextWrapsAndBestFitShrinksIt) {
  Text* text = MakeText("near miss near miss near miss", {200, 60});
  const float oneLine = MakeText("near", {200, 60})->PreferredHeight();
  // More than 2.5 single lines means that the text wraps onto at least three.
  EXPECT_GT(text->PreferredHeight(), 2.5f * oneLine);
  // The preferred width ignores wrapping, so it exceeds the 200 units of the label.
  EXPECT_GT(text->PreferredWidth(), 200.0f);
  text->bestFit = true;
  text->minSize = 8;
  // The fields above are written directly, so the rebuild has to be requested by hand.
  text->SetVerticesDirty();
  Frames(1);
  EXPECT_LT(text->ResolvedFontSize(), 40);
  EXPECT_GE(text->ResolvedFontSize(), 8);
}

TEST_F(TextTest, BoldUsesTheBoldFontAndOutlineAddsCopies) {
  Text* text = MakeText("A", {100, 100});
  text->SetBold(true);
  text->effect = Text::Effect::OUTLINE;
  text->SetVerticesDirty();
  Frames(1);
  EXPECT_NE(text->GetFont(), engine::Font::Default(false));
  // One glyph plus four outline copies makes five quads.
  EXPECT_EQ(text->Mesh().CurrentVertCount(), 5 * 4);
}

TEST_F(TextTest, MalformedUtf8StillDraws) {
  // The bytes ff and fe can never occur in valid UTF-8. The two letters before them must still
  // give 2 * 4 = 8 vertices, and the check allows more for whatever stands in for the bad bytes.
  Text* text = MakeText("ok\xff\xfe", {400, 100});
  Frames(1);
  EXPECT_GE(text->Mesh().CurrentVertCount(), 8);
}

}  // namespace
