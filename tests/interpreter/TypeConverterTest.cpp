/*
 * Exercises the converters between host values and interpreter literals in both directions,
 * passing values through std::any. Because any_cast demands the exact stored type, each cast
 * checks the type a converter returns as well as its value. The tests also separate input that
 * falls back to a default from input that raises an error, which KindOf turns into a comparable
 * ErrorKind.
 */
#include "interpreter/TypeConverter.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/DateTime.h"
#include "engine/platform/Decimal.h"
#include "interpreter/Boolean.h"
#include "interpreter/BooleanTypeConverter.h"
#include "interpreter/DateTime.h"
#include "interpreter/DateTimeTypeConverter.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Number.h"
#include "interpreter/NumberTypeConverter.h"
#include "interpreter/Text.h"
#include "interpreter/TextTypeConverter.h"

namespace Ravelin::Interpreter {
namespace {

// Runs the action and returns the kind of the InterpreterError it throws; an exception of another
// type passes through and fails the test.
ErrorKind KindOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const InterpreterError& error) {
        return error.Kind();
    }
    ADD_FAILURE() << "expected an error";
    // The function must return something after the failure is recorded, and no caller here expects
    // this kind.
    return ErrorKind::INVALID_OPERATION;
}

TEST(TypeConverterTest, AnswersWhichTypesTheyConvert) {
    EXPECT_TRUE(BooleanTypeConverter().CanConvertFrom(typeid(bool)));
    EXPECT_TRUE(BooleanTypeConverter().CanConvertTo(typeid(Boolean)));
    EXPECT_TRUE(BooleanTypeConverter().CanConvertTo(typeid(Literal)));
    EXPECT_FALSE(BooleanTypeConverter().CanConvertTo(typeid(Number)));
    EXPECT_TRUE(DateTimeTypeConverter().CanConvertFrom(typeid(engine::DateTime)));
    EXPECT_TRUE(NumberTypeConverter().CanConvertFrom(typeid(Number)));
    for (const std::type_info* type : {&typeid(int32_t), &typeid(double), &typeid(engine::Decimal), &typeid(Literal)}) {
        EXPECT_TRUE(NumberTypeConverter().CanConvertTo(*type)) << type->name();
    }
    EXPECT_FALSE(NumberTypeConverter().CanConvertTo(typeid(std::string)));
    EXPECT_TRUE(TextTypeConverter().CanConvertFrom(typeid(std::string)));
    EXPECT_TRUE(TextTypeConverter().CanConvertTo(typeid(std::string)));
}

TEST(TypeConverterTest, ConvertsLiteralsToHostValuesWithDefaultsForMissingOrForeign) {
    // The fraction is dropped toward zero for int32_t, so -2.75 becomes -2 and not -3.
    const LiteralPtr number = Number::Create(engine::Decimal::FromParts(275, 0, true, 2));  // -2.75
    const LiteralPtr text = Text::Create("abc");
    EXPECT_EQ(std::any_cast<int32_t>(NumberTypeConverter().ConvertTo(number, typeid(int32_t))), -2);
    // A request for float is answered with a double inside the std::any; any_cast<float> would
    // throw here.
    EXPECT_DOUBLE_EQ(std::any_cast<double>(NumberTypeConverter().ConvertTo(number, typeid(float))), -2.75);
    EXPECT_EQ(std::any_cast<engine::Decimal>(NumberTypeConverter().ConvertTo(number, typeid(engine::Decimal))).ToString(),
              "-2.75");
    // A literal of a foreign type is not an error in this direction: text asked for as a number
    // gives 0, and text asked for as a date gives a default DateTime.
    EXPECT_EQ(std::any_cast<int32_t>(NumberTypeConverter().ConvertTo(text, typeid(int32_t))), 0);
    EXPECT_EQ(std::any_cast<std::string>(TextTypeConverter().ConvertTo(text, typeid(std::string))), "abc");
    EXPECT_EQ(std::any_cast<std::string>(TextTypeConverter().ConvertTo(std::any(), typeid(std::string))), "");
    // The explicit shared_ptr<Boolean> makes std::any hold that type rather than LiteralPtr, so
    // the converter has to recognise both forms.
    EXPECT_TRUE(std::any_cast<bool>(BooleanTypeConverter().ConvertFrom(std::shared_ptr<Boolean>(Boolean::Create(true)))));
    EXPECT_FALSE(std::any_cast<bool>(BooleanTypeConverter().ConvertFrom(number)));
    EXPECT_EQ(std::any_cast<engine::DateTime>(DateTimeTypeConverter().ConvertTo(text, typeid(engine::DateTime))),
              engine::DateTime());

    // The largest Decimal does not fit int32_t, and the conversion must report that instead of
    // wrapping or clamping.
    const LiteralPtr huge = Number::Create(engine::Decimal::MaxValue());
    EXPECT_EQ(KindOf([&] { NumberTypeConverter().ConvertTo(huge, typeid(int32_t)); }), ErrorKind::OVERFLOW);
}

TEST(TypeConverterTest, ConvertsHostValuesToLiterals) {
    // The cast succeeds only if the converter stored a LiteralPtr; a pointer to the concrete
    // literal type would throw bad_any_cast.
    auto literal = [](const std::any& value) { return std::any_cast<LiteralPtr>(value); };
    EXPECT_EQ(literal(NumberTypeConverter().ConvertFrom(engine::Decimal(12)))->ToString(), "12");
    // Missing input becomes 0 for numbers, whereas the date converter and the Boolean ConvertTo
    // below reject it.
    EXPECT_EQ(literal(NumberTypeConverter().ConvertFrom(std::any()))->ToString(), "0");
    EXPECT_EQ(literal(TextTypeConverter().ConvertFrom(std::string("x")))->ToString(), "x");
    EXPECT_EQ(literal(TextTypeConverter().ConvertFrom(42))->ToString(), "");
    EXPECT_EQ(literal(BooleanTypeConverter().ConvertTo(true, typeid(Boolean)))->ToString(), "True");
    const engine::DateTime date(2020, 1, 31);
    EXPECT_EQ(LiteralAs<DateTime>(literal(DateTimeTypeConverter().ConvertFrom(date)))->Value(), date);

    // The string is refused by its type: "1" is not parsed even though it reads as a number.
    EXPECT_EQ(KindOf([] { NumberTypeConverter().ConvertFrom(std::string("1")); }), ErrorKind::INVALID_CAST);
    EXPECT_EQ(KindOf([] { DateTimeTypeConverter().ConvertFrom(std::any()); }), ErrorKind::INVALID_CAST);
    EXPECT_EQ(KindOf([] { BooleanTypeConverter().ConvertTo(std::any(), typeid(Boolean)); }), ErrorKind::INVALID_CAST);
}

}  // namespace
}  // namespace Ravelin::Interpreter
