/*
 * Pins the word for each listed error kind and checks that an error returns the kind and message
 * it was built with. The formula tables print these words after "!", so changing one breaks their
 * rows for that kind.
 */
#include "interpreter/InterpreterError.h"

#include <gtest/gtest.h>

#include <string>

namespace Ravelin::Interpreter {
namespace {

TEST(InterpreterErrorTest, KindsHaveDistinctLowerCaseWords) {
    const std::pair<ErrorKind, const char*> kinds[] = {
        {ErrorKind::INVALID_OPERATION, "invalidoperation"},
        {ErrorKind::ARGUMENT, "argument"},
        {ErrorKind::ARGUMENT_NULL, "argumentnull"},
        {ErrorKind::INVALID_CAST, "invalidcast"},
        {ErrorKind::DIVIDE_BY_ZERO, "dividebyzero"},
        {ErrorKind::FORMAT, "format"},
        {ErrorKind::OVERFLOW, "overflow"},
        {ErrorKind::OUT_OF_RANGE, "outofrange"},
        {ErrorKind::NOT_IMPLEMENTED, "notimplemented"},
    };
    // Only listed pairs are checked, so a new kind needs its own row.
    for (const auto& [kind, word] : kinds) EXPECT_EQ(ErrorKindName(kind), word);
    const InterpreterError error(ErrorKind::FORMAT, "bad");
    EXPECT_EQ(error.Kind(), ErrorKind::FORMAT);
    EXPECT_STREQ(error.what(), "bad");
}

}  // namespace
}  // namespace Ravelin::Interpreter
