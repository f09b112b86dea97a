#include "interpreter/GroupDrawCache.h"

#include <array>

#include "interpreter/SubtractiveGenerator.h"

namespace Ravelin::Interpreter {

namespace {

struct Entry {
    int32_t group = 0;
    int32_t count = -1;  // no draw has a negative count, so a fresh entry never matches
    int32_t drawn = 0;
};

// Per thread, so that formulas evaluated on different threads never share state.
thread_local std::array<Entry, GroupDrawCache::CAPACITY> entries;

uint32_t Slot(int32_t group, int32_t count) {
    // Consecutive blocks land in consecutive slots; the count only perturbs the start.
    const uint32_t mixed = static_cast<uint32_t>(group) + static_cast<uint32_t>(count) * 0x9E3779B9u;
    return mixed % GroupDrawCache::CAPACITY;
}

}  // namespace

int32_t GroupDrawCache::Draw(int32_t group, int32_t count) {
    if (count < 0) return SubtractiveGenerator(group).Next(0, count);
    Entry& entry = entries[Slot(group, count)];
    if (entry.count == count && entry.group == group) return entry.drawn;
    const int32_t drawn = SubtractiveGenerator(group).Next(0, count);
    entry = Entry{group, count, drawn};
    return drawn;
}

}  // namespace Ravelin::Interpreter
