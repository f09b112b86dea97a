/*
 * Holds UTF-8 text as a literal and gives it comparison, concatenation and a length in UTF-16
 * units. The operators build new shared Boolean or Text objects and leave both operands unchanged.
 */
#include "interpreter/Text.h"

#include "interpreter/Boolean.h"

namespace Ravelin::Interpreter {

std::shared_ptr<Text> Text::Create(std::string value) { return std::make_shared<Text>(std::move(value)); }

std::size_t Text::Length() const noexcept {
    std::size_t units = 0;
    std::size_t i = 0;
    const std::size_t size = value.size();
    while (i < size) {
        const auto lead = static_cast<unsigned char>(value[i]);
        // The lead byte's high bits give the sequence length, and 0 marks a byte that cannot start
        // one. C3 A9 takes two bytes and counts 1; F0 9F 98 80 takes four and counts 2.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length != 0 && i + length <= size;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<unsigned char>(value[i + k]) & 0xC0) == 0x80;
        }
        // Stepping one byte lets the rest be examined afresh: E2 82 41 counts 3.
        if (!valid) {
            ++units;
            ++i;
            continue;
        }
        // Characters beyond the basic plane take a surrogate pair.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

bool Text::Equals(const Literal& other) const {
    const auto* text = dynamic_cast<const Text*>(&other);
    return text != nullptr && text->value == value;
}

std::shared_ptr<Boolean> operator==(const Text& a, const Text& b) { return Boolean::Create(a.value == b.value); }
std::shared_ptr<Boolean> operator!=(const Text& a, const Text& b) { return Boolean::Create(a.value != b.value); }
std::shared_ptr<Text> operator+(const Text& a, const Text& b) { return Text::Create(a.value + b.value); }

}  // namespace Ravelin::Interpreter
