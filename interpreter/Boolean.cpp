/*
 * Makes, prints and compares truth values; the operators work on the stored values and return a
 * new shared Boolean, not a host bool.
 */
#include "interpreter/Boolean.h"

namespace Ravelin::Interpreter {

std::shared_ptr<Boolean> Boolean::Create(bool value) { return std::make_shared<Boolean>(value); }

std::string Boolean::ToString() const { return value ? "True" : "False"; }

bool Boolean::Equals(const Literal& other) const {
    // A literal of another type fails the cast and compares unequal instead of throwing.
    const auto* boolean = dynamic_cast<const Boolean*>(&other);
    return boolean != nullptr && boolean->value == value;
}

// The result is a pointer, so testing it directly only asks whether it is non-null, which holds
// for False too; dereference it to get the truth value.
std::shared_ptr<Boolean> operator==(const Boolean& a, const Boolean& b) { return Boolean::Create(a.value == b.value); }
std::shared_ptr<Boolean> operator!=(const Boolean& a, const Boolean& b) { return Boolean::Create(a.value != b.value); }
std::shared_ptr<Boolean> operator&(const Boolean& a, const Boolean& b) { return Boolean::Create(a.value && b.value); }
std::shared_ptr<Boolean> operator|(const Boolean& a, const Boolean& b) { return Boolean::Create(a.value || b.value); }
std::shared_ptr<Boolean> operator!(const Boolean& a) { return Boolean::Create(!a.value); }

}  // namespace Ravelin::Interpreter
