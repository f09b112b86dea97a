/*
 * Feeds small hand-written tables to TSVParser and checks which rows, cells and errors come out.
 * The tables share one layout: a line of notes, a header line with the column keys, then the rows.
 * Parse gives each non-empty line to a row parser, here ParseRow or a lambda around it, along with
 * the header lookup, the caller's payload and the rows accepted so far. ParseGroup instead sends
 * lines to one object per group id. Bad content ends in a TableError that names the place, while a
 * text too short to be a table only returns false.
 */
#include "data/TSVParser.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

using Morvane::Utils::CellConversion;

namespace {

struct Row {
  int id = 0;
  // Optional, to tell a cell missing from a short line from one that is present but empty.
  std::optional<std::string> name;
  size_t cells = 0;
};

// An empty ID cell becomes -1, which the tests use to recognise it. NAME is copied into a string
// so that the row owns its text, and the cell count is taken after the parser has padded the line.
std::shared_ptr<Row> ParseRow(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                              const TSVParser::Header&, void*, const TSVParser::List<Row>&) {
  auto row = std::make_shared<Row>();
  row->id = CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), -1);
  if (auto name = TSVParser::Column(line, headerDict, "NAME")) row->name = std::string(*name);
  row->cells = line.size();
  return row;
}

// For tables that must parse. A failure is recorded without stopping the test, so callers assert
// the number of rows before indexing.
TSVParser::List<Row> ParseOk(std::string_view text) {
  TSVParser::List<Row> rows;
  EXPECT_TRUE(TSVParser::Parse<Row>(text, rows, &ParseRow, nullptr, "Test"));
  return rows;
}

// The last text mixes all three endings and has no final line break. "\r\n" must count as one
// break: taken as two, it would put an empty line where the header is expected.
TEST(TSVParserTest, LineEndingsOfAnyKindGiveTheSameRows) {
  for (std::string_view text : {"notes\nID\tNAME\n1\ta\n2\tb\n", "notes\r\nID\tNAME\r\n1\ta\r\n2\tb\r\n",
                                "notes\rID\tNAME\r1\ta\r2\tb\r", "notes\r\nID\tNAME\n1\ta\r2\tb"}) {
    auto rows = ParseOk(text);
    ASSERT_EQ(rows.size(), 2u) << text;
    EXPECT_EQ(rows[0]->id, 1);
    EXPECT_EQ(rows[1]->name, "b");
  }
}

// The list starts with one row so that an untouched list can be told from a cleared one. Notes and
// header alone return false silently, and an empty text also logs. A trailing line break adds a
// third, empty line, which is enough for success, and success replaces the old row.
TEST(TSVParserTest, TooShortTextsLeaveTheListAlone) {
  testing_support::LogCapture log;
  TSVParser::List<Row> rows{std::make_shared<Row>()};
  EXPECT_FALSE(TSVParser::Parse<Row>("notes\nID\tNAME", rows, &ParseRow, nullptr));
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(TSVParser::Parse<Row>("", rows, &ParseRow, nullptr));
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_TRUE(log.Has("Cannot parse data. Text is empty or null: "));
  // Notes, header and one empty line: a table without rows.
  EXPECT_TRUE(TSVParser::Parse<Row>("notes\nID\tNAME\n", rows, &ParseRow, nullptr));
  EXPECT_TRUE(rows.empty());
}

// The header has three columns. The line "5" is padded to three cells with NAME absent, while the
// line with "extra" keeps its fourth cell although no key names it.
TEST(TSVParserTest, ShortRowsArePaddedWithAbsentCellsAndLongRowsKeepTheirCells) {
  auto rows = ParseOk("n\nID\tNAME\tX\n5\n\t\t\n7\tb\tc\textra\n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->id, 5);
  EXPECT_FALSE(rows[0]->name.has_value());  // absent, not empty
  EXPECT_EQ(rows[0]->cells, 3u);
  // A line of tabs only is a row: its cells are present and empty.
  EXPECT_EQ(rows[1]->id, -1);
  EXPECT_EQ(rows[1]->name, "");
  EXPECT_EQ(rows[2]->cells, 4u);
}

// The two blank header cells are neither keys nor duplicates of each other, but they still hold
// their positions. ID is the second column and NAME the fourth, giving 3 and "z"; the lower-case
// "name" is a separate key for "w".
TEST(TSVParserTest, EmptyHeaderCellsNameNoColumnAndKeysAreExact) {
  auto rows = ParseOk("n\n\tID\t\tNAME\tname\nx\t3\ty\tz\tw\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->id, 3);
  EXPECT_EQ(rows[0]->name, "z");
}

TEST(TSVParserTest, ErrorsNameTableLineAndColumn) {
  TSVParser::List<Row> rows;
  try {
    TSVParser::Parse<Row>("n\nID\tNAME\tID\n1\ta\n", rows, &ParseRow, nullptr, "Roads");
    FAIL() << "duplicate key accepted";
  } catch (const TableError& error) {
    EXPECT_EQ(error.Table(), "Roads");
    EXPECT_EQ(error.Line(), 2);
    EXPECT_EQ(error.Column(), "ID");
  }
  try {
    TSVParser::Parse<Row>("n\nID\n1\n\n2\n", rows, &ParseRow, nullptr, "Roads");
    FAIL() << "missing column accepted";
  } catch (const TableError& error) {
    EXPECT_EQ(error.Line(), 3);
    EXPECT_EQ(error.Column(), "NAME");
    EXPECT_STREQ(error.what(), "Table 'Roads', line 3, column 'NAME': required column is missing from the header");
  }
}

// The row parser throws an ordinary runtime_error, and Parse turns it into a TableError with the
// same message plus the line. Rows 1 and 2 were already accepted and stay in the list; row 4 is
// never reached.
TEST(TSVParserTest, RowParserErrorLeavesTheRowsBeforeIt) {
  auto failOnThree = [](const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict,
                        const TSVParser::Header& header, void* payload, const TSVParser::List<Row>& previous) {
    auto row = ParseRow(line, headerDict, header, payload, previous);
    if (row->id == 3) throw std::runtime_error("bad row");
    return row;
  };
  TSVParser::List<Row> rows;
  try {
    TSVParser::Parse<Row>("n\nID\tNAME\n1\ta\n2\tb\n\n3\tc\n4\td\n", rows, failOnThree, nullptr, "T");
    FAIL();
  } catch (const TableError& error) {
    EXPECT_EQ(error.Line(), 6);  // the empty line still counts as a text line
    EXPECT_EQ(error.Message(), "bad row");
  }
  EXPECT_EQ(rows.size(), 2u);
}

// Returning null drops a row without an error. Row 2 is dropped, so the call for row 3 sees one
// earlier row and the result holds ids 1 and 3. The payload pointer must arrive unchanged.
TEST(TSVParserTest, RowParserSeesPayloadAndAcceptedRows) {
  size_t accepted = 0;
  auto parser = [&](const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict, const TSVParser::Header& dict,
                    void* payload, const TSVParser::List<Row>& previous) -> std::shared_ptr<Row> {
    EXPECT_EQ(payload, &accepted);
    EXPECT_EQ(dict.size(), 2u);
    EXPECT_EQ(previous.size(), accepted);
    auto row = ParseRow(line, headerDict, dict, payload, previous);
    if (row->id == 2) return nullptr;  // dropped
    ++accepted;
    return row;
  };
  TSVParser::List<Row> rows;
  ASSERT_TRUE(TSVParser::Parse<Row>("n\nID\tNAME\n1\ta\n2\tb\n3\tc\n", rows, parser, &accepted));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->id, 3);
}

// ParseLevel runs once for each line of the group and appends, so ids keep the order of the text.
struct Group : TSVParser::IParsable<Group> {
  std::vector<int> ids;
  void ParseLevel(const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict, const TSVParser::Header&,
                  void*) override {
    ids.push_back(CellConversion::ToInt(TSVParser::Column(line, headerDict, "ID"), 0));
  }
};

// The lines of a group need not be adjacent: "a" collects 1 and 3 with a "b" line between them.
// Returning false from groupId skips the line, so the 9 without a group ends up nowhere.
TEST(TSVParserTest, ParseGroupFeedsEveryLineOfAGroupToItsObject) {
  std::map<std::string, std::shared_ptr<Group>> groups;
  auto groupId = [](const TSVParser::Line& line, const TSVParser::HeaderDict& headerDict, const TSVParser::Header&,
                    void*, std::string& id) {
    auto cell = TSVParser::Column(line, headerDict, "GROUP");
    // This check must come before the cell is dereferenced below, as an absent cell holds no
    // value.
    if (CellConversion::IsEmpty(cell)) return false;
    id = std::string(*cell);
    return true;
  };
  auto create = [](const TSVParser::Line&, const TSVParser::HeaderDict&, const TSVParser::Header&, void*) {
    return std::make_shared<Group>();
  };
  ASSERT_TRUE((TSVParser::ParseGroup<std::string, Group>("n\nGROUP\tID\na\t1\nb\t2\n\t9\na\t3\n", groups, create,
                                                          groupId, nullptr)));
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups["a"]->ids, (std::vector<int>{1, 3}));
  EXPECT_EQ(groups["b"]->ids, (std::vector<int>{2}));
}

}  // namespace
