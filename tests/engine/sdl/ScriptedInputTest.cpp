/*
 * Checks the text form of scripted input in both directions. Parse turns lines of a frame number,
 * an action and sometimes a position into events ordered by frame, and Format turns one event back
 * into its line. Load does the same from a file and adds the path to its errors. A refused script
 * gives an error with the line number, counted from 1.
 */
#include "engine/platform/ScriptedInput.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using engine::ScriptedInput;
using engine::ScriptedTouch;

namespace {

TEST(ScriptedInputFormatTest, FormattedLinesParseBackToTheSameTouches) {
  // The values are hard to keep in text: 0.1 has no exact float, 479.99997 is the last float below
  // 480, and 1e-7 is tiny. The frame numbers are too large for a float to tell apart, so they must
  // stay integers. The comparison below is exact, so Format has to write enough digits.
  const std::vector<ScriptedTouch> touches{{0, ScriptedTouch::Kind::DOWN, 135.0f, 240.0f},
                                           {17, ScriptedTouch::Kind::MOVE, 0.1f, 479.99997f},
                                           {123456789, ScriptedTouch::Kind::UP, -3.25f, 1e-7f},
                                           {123456790, ScriptedTouch::Kind::BACK, 0.0f, 0.0f}};
  std::string text;
  for (const ScriptedTouch& t : touches) text += ScriptedInput::Format(t) + "\n";
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, error)) << error;
  ASSERT_EQ(script.Events().size(), touches.size());
  for (size_t i = 0; i < touches.size(); ++i) {
    EXPECT_EQ(script.Events()[i].frame, touches[i].frame);
    EXPECT_EQ(script.Events()[i].kind, touches[i].kind);
    EXPECT_EQ(script.Events()[i].x, touches[i].x);
    EXPECT_EQ(script.Events()[i].y, touches[i].y);
  }
  EXPECT_EQ(ScriptedInput::Format(touches[0]), "0 down 135 240");
  // The back key is written without its position, and parsing the line gives 0 and 0 again, as in
  // the table.
  EXPECT_EQ(ScriptedInput::Format(touches[3]), "123456790 key escape");
}

TEST(ScriptedInputParseTest, OnlyTheBackKeyIsAKeyAndItTakesNoPosition) {
  struct Case {
    const char* line;
    const char* errorPart;
  };
  for (const Case& c : {Case{"4 key space\n", "unknown key 'space'"}, Case{"4 key\n", "expected 'FRAME key escape'"},
                        Case{"4 key escape 10 20\n", "expected 'FRAME key escape'"}}) {
    ScriptedInput script;
    std::string error;
    // The first line is valid. It must not be kept when the second fails, so a caller does not end
    // up with half a script.
    EXPECT_FALSE(script.Parse(std::string("0 down 1 1\n") + c.line, error)) << c.line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_TRUE(script.Events().empty());
  }
}

TEST(ScriptedInputFormatTest, SystemPauseAndResumeHaveNoPosition) {
  ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("40 pause\n90 resume\n40 down 1 2\n", error)) << error;
  ASSERT_EQ(script.Events().size(), 3u);
  // The touch on the last line belongs to frame 40, so it moves ahead of the resume at 90 but
  // stays behind the pause, which was written first.
  EXPECT_EQ(script.Events()[0].kind, ScriptedTouch::Kind::PAUSE);
  EXPECT_EQ(script.Events()[1].kind, ScriptedTouch::Kind::DOWN);
  EXPECT_EQ(script.Events()[2].kind, ScriptedTouch::Kind::RESUME);
  EXPECT_EQ(ScriptedInput::Format(script.Events()[0]), "40 pause");
  EXPECT_EQ(ScriptedInput::Format(script.Events()[2]), "90 resume");
  // In turn: a position where none belongs, no frame number, a negative frame, and a touch without
  // its position.
  for (const char* bad : {"3 pause 1 2\n", "pause\n", "-1 resume\n", "3 down\n"}) {
    EXPECT_FALSE(script.Parse(bad, error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

TEST(ScriptedInputParseTest, LinesOutOfFrameOrderKeepTheirOrderWithinAFrame) {
  ScriptedInput script;
  std::string error;
  // Sorting by frame has to be stable. If it were not, a touch's up could land before its down
  // within frame 5; the x values 1, 2 and 3 show the written order.
  ASSERT_TRUE(script.Parse("5 down 1 1\n2 down 9 9\n5 move 2 2\n2 up 9 9\n5 up 3 3\n", error)) << error;
  std::vector<std::pair<long long, float>> order;
  for (const ScriptedTouch& t : script.Events()) order.emplace_back(t.frame, t.x);
  EXPECT_EQ(order, (std::vector<std::pair<long long, float>>{{2, 9}, {2, 9}, {5, 1}, {5, 2}, {5, 3}}));
}

TEST(ScriptedInputParseTest, NumbersThatAreNoPositionAreRefused) {
  // The number readers of the standard library accept nan and inf as numbers, so they need a check
  // of their own. 1e99 is finite but far beyond the largest float, about 3.4e38.
  for (const char* bad : {"3 down nan 4\n", "3 down 4 inf\n", "3 down 1e99 4\n"}) {
    ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("# comment\n") + bad, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_TRUE(script.Events().empty());
  }
}

TEST(ScriptedInputLoadTest, ErrorsNameTheFileAndTheLine) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("touches.txt", "0 down 1 1\n\n2 tap 1 1\n").string();
  ScriptedInput script;
  std::string error;
  EXPECT_FALSE(script.Load(path, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;
  // A file that cannot be opened has no line to name, so the path is what the error must hold.
  EXPECT_FALSE(script.Load((dir.Path() / "missing.txt").string(), error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
}

}  // namespace
