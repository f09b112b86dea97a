// What a designer is told changed between two texts of a table.

#include "data/TableDiff.h"

#include <gtest/gtest.h>

namespace {

const char* const BEFORE =
    "notes\n"
    "ID\tCITY\tTrafficSpacing\n"
    "1\tCITY\t48\n"
    "2\tCITY2\t44\n";

struct DiffCase {
  const char* name;
  const char* after;
  std::vector<std::string> expected;
};

class TableDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(TableDiffTest, NamesTheLineAndColumnOfEveryChange) {
  // The 3 is the most changes listed one by one.
  EXPECT_EQ(TableDiff::Changes(BEFORE, GetParam().after, 3), GetParam().expected);
}

// BeyondTheLimit changes six cells, so three are listed and "... 3 more" follows as a fourth
// entry. A cell without a header is named by its number, and its empty old value leaves two spaces
// before the arrow.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableDiffTest,
    ::testing::Values(
        DiffCase{"Same", "notes\nID\tCITY\tTrafficSpacing\n1\tCITY\t48\n2\tCITY2\t44\n", {}},
        DiffCase{"OneCell", "notes\nID\tCITY\tTrafficSpacing\n1\tCITY\t20\n2\tCITY2\t44\n",
                 {"line 3: TrafficSpacing 48 -> 20"}},
        DiffCase{"TwoCellsOfARow", "notes\nID\tCITY\tTrafficSpacing\n1\tCITY3\t20\n2\tCITY2\t44\n",
                 {"line 3: CITY CITY -> CITY3", "line 3: TrafficSpacing 48 -> 20"}},
        DiffCase{"ACellBeyondTheHeader", "notes\nID\tCITY\tTrafficSpacing\n1\tCITY\t48\tx\n2\tCITY2\t44\n",
                 {"line 3: column 4  -> x"}},
        DiffCase{"ARowAdded", "notes\nID\tCITY\tTrafficSpacing\n1\tCITY\t48\n2\tCITY2\t44\n3\tCITY\t40\n", {"line 5 added"}},
        DiffCase{"ARowRemoved", "notes\nID\tCITY\tTrafficSpacing\n1\tCITY\t48\n", {"line 4 removed"}},
        DiffCase{"TheHeader", "notes\nID\tCITY\tSpacing\n1\tCITY\t48\n2\tCITY2\t44\n", {"line 2: the header changed"}},
        DiffCase{"BeyondTheLimit", "notes\nID\tCITY\tTrafficSpacing\n9\tCITY4\t1\n8\tCITY3\t2\n",
                 {"line 3: ID 1 -> 9", "line 3: CITY CITY -> CITY4", "line 3: TrafficSpacing 48 -> 1", "... 3 more"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
