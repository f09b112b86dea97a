/*
 * Finds the rect transform on demand and tags log lines with the runtime type name.
 */
#include "utils/BaseBehaviour.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Utils {

engine::RectTransform* BaseBehaviour::rectTransform() {
  // Once the cached transform is destroyed, the Ref tests false and the look-up runs again.
  if (!_rectTransform) _rectTransform = engine::RectTransform::Find(GetNode());
  return _rectTransform.Get();
}

void BaseBehaviour::Log(std::string_view msg) { engine::Log::Info("#" + TypeName() + "# " + std::string(msg), this); }

void BaseBehaviour::LogWarning(std::string_view msg) {
  engine::Log::Warning("#" + TypeName() + "# " + std::string(msg), this);
}

}  // namespace Morvane::Utils
