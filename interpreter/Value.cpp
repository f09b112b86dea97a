/*
 * Names, prints and materialises an evaluation-stack value, hiding whether it is held inline or
 * through a literal. The branching methods go by `kind`: numbers, truth values and dates use the
 * copied fields, while other kinds go through `literal`, which must then be non-null.
 */
#include "interpreter/Value.h"

#include "interpreter/Array.h"
#include "interpreter/Boolean.h"
#include "interpreter/DateTime.h"
#include "interpreter/Number.h"
#include "interpreter/Text.h"

namespace Ravelin::Interpreter {

// Valid for TEXT only, since the downcast is unchecked.
const std::string& Value::TextValue() const noexcept { return static_cast<const Text&>(*literal).Value(); }

std::string_view Value::TypeName() const noexcept {
    switch (kind) {
        case ConstructKind::NUMBER: return Number::TYPE_NAME;
        case ConstructKind::BOOLEAN: return Boolean::TYPE_NAME;
        case ConstructKind::DATE_TIME: return DateTime::TYPE_NAME;
        case ConstructKind::TEXT: return Text::TYPE_NAME;
        case ConstructKind::ARRAY: return Array::TYPE_NAME;
        case ConstructKind::OTHER: break;
    }
    return literal->TypeName();
}

std::string Value::ToString() const {
    switch (kind) {
        case ConstructKind::NUMBER: return number.ToString();
        case ConstructKind::BOOLEAN: return boolean ? "True" : "False";
        case ConstructKind::DATE_TIME: return Date().ToString();
        default: return literal->ToString();
    }
}

LiteralPtr Value::ToLiteral(bool borrowedValid) const {
    // Host code may call Variable::SetNumber, which can rewrite or release a BORROWED literal. The
    // copied field still holds the value as read, so a new literal is made from that.
    const bool known = literal != nullptr && (origin == Origin::STABLE || (origin == Origin::BORROWED && borrowedValid));
    switch (kind) {
        case ConstructKind::NUMBER:
            return known ? std::const_pointer_cast<Literal>(literal->shared_from_this()) : Number::Create(number);
        case ConstructKind::BOOLEAN:
            return known ? std::const_pointer_cast<Literal>(literal->shared_from_this()) : Boolean::Create(boolean);
        case ConstructKind::DATE_TIME:
            return known ? std::const_pointer_cast<Literal>(literal->shared_from_this()) : DateTime::Create(Date());
        // These kinds have no inline copy to rebuild from, so `borrowedValid` plays no part and
        // the literal must still be alive.
        default: return std::const_pointer_cast<Literal>(literal->shared_from_this());
    }
}

}  // namespace Ravelin::Interpreter
