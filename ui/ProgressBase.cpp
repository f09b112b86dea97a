#include "ui/ProgressBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Morvane::Utils {

std::string ProgressBase::FormatProgress(const std::string& format, int shown, int min, int max) {
  const int args[3] = {shown, min, max};
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      const size_t close = format.find('}', i);
      const std::string inside = close == std::string::npos ? "" : format.substr(i + 1, close - i - 1);
      const std::string index = inside.substr(0, inside.find_first_of(",:"));
      if (index.size() == 1 && index[0] >= '0' && index[0] <= '2') {
        out += std::to_string(args[index[0] - '0']);
        i = close;
      } else {
        out += c;  // not a placeholder we know: keep the text as written
      }
    } else {
      out += c;
    }
  }
  return out;
}

void ProgressBase::SetProgress(float p) {
  progress = p;
  if (engine::Text* label = text.Get()) {
    // Nearest integer, halves to even.
    label->SetText(FormatProgress(textFormat, static_cast<int>(std::nearbyint(p)), valueMin, valueMax));
  }
  if (engine::Image* fill = bar.Get()) {
    float f = 0.0f;
    if (valueMin != valueMax) {
      f = std::clamp((p - static_cast<float>(valueMin)) / static_cast<float>(valueMax - valueMin), 0.0f, 1.0f);
    }
    engine::RectTransform::Of(*fill->GetNode()).SetAnchorMax(glm::vec2(f, 1.0f));
  }
}

void ProgressBase::SetProgress(int newValue, int newMin, int newMax) {
  value = newValue;
  valueMin = newMin;
  valueMax = newMax;
  engine::KillTweensOf(GetNode());
  SetProgress(static_cast<float>(newValue));
}

void ProgressBase::SetProgress(const std::tuple<int, int, int>& values) {
  SetProgress(std::get<0>(values), std::get<1>(values), std::get<2>(values));
}

engine::Tween ProgressBase::DoProgress(int newValue, int newMin, int newMax, float /*time*/) {
  value = newValue;
  valueMin = newMin;
  valueMax = newMax;
  engine::Ref<ProgressBase> self(this);
  return engine::TweenTo([self] { return self ? self->progress : 0.0f; },
                         [self](float p) {
                           if (self) self->SetProgress(p);
                         },
                         static_cast<float>(newValue), 1.0f)
      .SetTarget(GetNode());
}

void ProgressBase::Destroy() {
  engine::KillTweensOf(GetNode());
  OnChanged.Clear();
}

}  // namespace Morvane::Utils
