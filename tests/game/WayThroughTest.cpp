#include "game/WayThrough.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Morvane::Gapdrive::ALL_LANES;
using Morvane::Gapdrive::FillKeepingAWay;
using Morvane::Gapdrive::HasWayThrough;
using Morvane::Gapdrive::Lanes;

// Lanes written as the player sees them, leftmost first: "x" closed, "." open.
Lanes Closed(const std::string& picture) {
  Lanes lanes = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] == 'x') lanes |= static_cast<Lanes>(1u << i);
  }
  return lanes;
}
Lanes Open(const std::string& picture) { return static_cast<Lanes>(ALL_LANES & ~Closed(picture)); }
std::string Picture(Lanes closed) {
  std::string picture;
  for (int lane = 0; lane < 4; ++lane) picture += closed & (1u << lane) ? 'x' : '.';
  return picture;
}

TEST(WayThroughTest, AWayNeedsAnOpenLaneWithinOneLaneOfOpenLanesBeforeAndAfter) {
  struct Case {
    const char* before;
    const char* at;
    const char* after;
    bool way;
  };
  const Case cases[] = {
      {"....", "xxxx", "....", false},  // a wall
      {"....", "xxx.", "....", true},
      {"..xx", "xx..", "....", true},   // one lane over: a lane change in time
      {".xxx", "xx.x", "....", false},  // two lanes over, through a closed lane
      {"xxx.", "xx..", "....", true},
      {"....", ".xxx", "xx..", false},  // open here, but it leads into a wall of cars ahead
      {"....", ".xxx", "x.xx", true},
      {"xxxx", "x.xx", "....", true},   // nothing open before: any open lane is the way
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasWayThrough(Open(c.before), Open(c.at), Open(c.after)), c.way) << c.before << " / " << c.at << " / " << c.after;
  }
}

TEST(WayThroughTest, ARowGivesUpOneCarWhenItWouldCloseTheWay) {
  struct Case {
    std::vector<int> drawn;  // lanes in the order drawn
    const char* closed;      // already closed where the row goes
    const char* before;      // closed at the row before
    const char* fill;        // the lanes the row fills
  };
  const Case cases[] = {
      {{2, 0}, "....", "....", "x.x."},              // room left: the row stays as drawn
      {{3, 1, 0, 2}, "....", "....", "xx.x"},        // four across: the last drawn gives way
      {{1, 0, 2}, "...x", "....", "xx.."},           // three cars and a car beside them
      {{0, 1}, "..xx", "....", "x..."},              // a barrier on the right
      {{3, 1, 2, 0}, "....", "xxx.", "xx.x"},        // lane 0 is out of reach from lane 3
      {{2, 1, 3}, "x...", "x.xx", "..xx"},           // reach, not the draw, picks the lane
      {{0, 1, 2, 3}, "....", "xxxx", "xxx."},        // nothing open before: any lane
      {{0, 1}, "xxxx", "....", "xx.."},              // cannot help: the others close the road
  };
  for (const Case& c : cases) {
    const Lanes fill = FillKeepingAWay(c.drawn, Closed(c.closed), Open(c.before));
    EXPECT_EQ(Picture(fill), c.fill) << "closed " << c.closed << ", before " << c.before;
  }
}

}  // namespace
