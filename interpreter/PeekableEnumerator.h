#pragma once

#include <cstddef>
#include <span>

namespace Ravelin::Interpreter {

/// A cursor over a sequence with one element of look-ahead.
///
/// The element type's default value (NUL for characters, null for pointers, the empty `Other`
/// token for tokens) marks the end: a sequence cannot deliver it, the enumeration stops there.
/// The cursor does not own the sequence, which must outlive it.
template <typename T>
class PeekableEnumerator {
public:
    /// A cursor before the first element of `source`, with that element already read ahead.
    explicit PeekableEnumerator(std::span<const T> source) : source(source) { ReadAhead(); }

    /// Moves the read-ahead element into `Current` and reads the next one ahead. Returns false,
    /// reading nothing further, when the element moved is the end marker.
    bool MoveNext() {
        current = peeked;
        currentIndex = peekedIndex;
        if (current == T{}) return false;
        ReadAhead();
        return true;
    }

    /// The element delivered by the last `MoveNext` (the default value before the first step).
    const T& Current() const noexcept { return current; }
    /// The source sequence.
    std::span<const T> Source() const noexcept { return source; }
    /// Zero-based position of `Current` in the source; meaningful after `MoveNext` returned true.
    std::size_t CurrentIndex() const noexcept { return currentIndex; }
    /// The read-ahead element; the default value after the last element.
    const T& Peek() const noexcept { return peeked; }
    /// True while the read-ahead slot holds an element rather than the end marker.
    bool CanPeek() const { return !(peeked == T{}); }

    /// Starts again before the first element.
    void Reset() {
        position = 0;
        current = T{};
        currentIndex = 0;
        ReadAhead();
    }

private:
    void ReadAhead() {
        peekedIndex = position;
        peeked = position < source.size() ? source[position++] : T{};
    }

    std::span<const T> source;
    std::size_t position = 0;
    std::size_t currentIndex = 0;
    std::size_t peekedIndex = 0;
    T current{};
    T peeked{};
};

}  // namespace Ravelin::Interpreter
