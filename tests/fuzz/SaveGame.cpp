// Fuzzes the save-game reader: any stored text must either read as a record (which then writes
// and reads back equal) or be refused with SaveDataError; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    std::optional<SaveData> record = SaveData::FromJson(text);
    if (!record) return 0;
    record->Validate();
    const std::optional<SaveData> again = SaveData::FromJson(record->ToJson());
    if (!again || !(*again == *record)) std::abort();
  } catch (const SaveDataError&) {
  }
  return 0;
}
