/*
 * Checks a cursor that starts before the first element, can look one ahead, and treats a zero
 * element as the end. MoveNext must succeed before Current is meaningful.
 */
#include "interpreter/PeekableEnumerator.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Ravelin::Interpreter {
namespace {

TEST(PeekableEnumeratorTest, LooksOneAheadAndStopsAtTheEndMarker) {
    // The explicit length keeps the NUL and the "c" in the view; built from the pointer alone it
    // would stop at "ab".
    const std::string_view text("ab\0c", 4);
    PeekableEnumerator<char> cursor(std::span<const char>(text.data(), text.size()));
    EXPECT_EQ(cursor.Peek(), 'a');
    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_EQ(cursor.Current(), 'a');
    EXPECT_EQ(cursor.Peek(), 'b');
    EXPECT_EQ(cursor.CurrentIndex(), 0u);
    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_FALSE(cursor.CanPeek());
    // The NUL ends the sequence; "c" behind it is never delivered.
    EXPECT_FALSE(cursor.MoveNext());
    EXPECT_FALSE(cursor.MoveNext());

    cursor.Reset();
    ASSERT_TRUE(cursor.MoveNext());
    EXPECT_EQ(cursor.Current(), 'a');
}

TEST(PeekableEnumeratorTest, EmptySourceEndsAtOnce) {
    PeekableEnumerator<const int*> cursor(std::span<const int* const>{});
    EXPECT_FALSE(cursor.CanPeek());
    EXPECT_FALSE(cursor.MoveNext());
    // With nothing delivered, Current gives the element type's empty value.
    EXPECT_EQ(cursor.Current(), nullptr);
}

}  // namespace
}  // namespace Ravelin::Interpreter
