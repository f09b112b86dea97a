/*
 * Turns a number between two bounds into label text and a bar fill. The work ends in
 * SetProgress(float), which stores the shown value, formats the label and moves the fill's anchor;
 * the integer overload calls it at once, DoProgress on the steps of a tween. Meanwhile value
 * already holds the target and progress what is shown. For the label, FormatProgress scans the
 * format, ReadItem splits an item and FormatInt renders its number; an empty optional from either
 * leaves the item as written.
 */
#include "ui/ProgressBase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Decimal.h"
#include "engine/platform/DecimalError.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Morvane::Utils {

namespace {

// One format item "{index[,alignment][:format]}" after its opening brace, as read from the text.
struct FormatItem {
  int index = -1;
  int alignment = 0;  // positive: right-aligned in that many characters; negative: left-aligned
  std::string format;
  size_t end = 0;     // position of the closing brace
};

// Accepts an optional minus and one to six digits, a limit that keeps the sum within an int. "-12"
// gives -12; an empty text, a lone minus, a plus sign or "1234567" returns false and leaves `out`
// untouched.
bool ReadInt(std::string_view text, int& out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  if (i == text.size() || text.size() - i > 6) return false;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  out = negative ? -value : value;
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Reads the item whose opening brace is at `open`; nothing when it is not a well-formed item.
std::optional<FormatItem> ReadItem(const std::string& text, size_t open) {
  // The first closing brace ends the item, so a format part cannot contain one.
  const size_t close = text.find('}', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string_view inside = std::string_view(text).substr(open + 1, close - open - 1);
  FormatItem item;
  item.end = close;
  // The colon is split off before the comma, so a comma after the colon belongs to the format.
  // "0,5:D3" gives index 0, alignment 5 and format "D3"; without a colon the head is the whole
  // text.
  const size_t colon = inside.find(':');
  const std::string_view head = inside.substr(0, colon);
  if (colon != std::string_view::npos) item.format = std::string(inside.substr(colon + 1));
  const size_t comma = head.find(',');
  if (!ReadInt(Trim(head.substr(0, comma)), item.index) || item.index < 0) return std::nullopt;
  if (comma != std::string_view::npos && !ReadInt(Trim(head.substr(comma + 1)), item.alignment)) return std::nullopt;
  return item;
}

// Integers take the integer-only formats D (at least n digits) and X (hexadecimal, two's
// complement for negatives) themselves; every other format is the decimal number formatting.
std::optional<std::string> FormatInt(int value, const std::string& format, const engine::Culture& culture) {
  const char kind = format.empty() ? 'G' : format[0];
  const std::string precisionText = format.size() > 1 ? format.substr(1) : "";
  int precision = 0;
  // Standard means one letter and at most two characters of precision, as in "D3". A longer format
  // goes to the decimal formatting even if it starts with D or X.
  const bool standard = format.size() <= 3 && (precisionText.empty() || (ReadInt(precisionText, precision) && precision >= 0));
  if (standard && (kind == 'D' || kind == 'd')) {
    // Widened before negating, because the magnitude of the smallest int does not fit an int. The
    // sign is added after the padding and is not counted in it: -7 with "D3" becomes "-007".
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : static_cast<long long>(value));
    if (static_cast<int>(digits.size()) < precision) digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    return value < 0 ? culture.Numbers().negativeSign + digits : digits;
  }
  if (standard && (kind == 'X' || kind == 'x')) {
    const char* alphabet = kind == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string digits;
    // Takes the lowest four bits each round and puts their digit in front; the test for empty
    // digits makes zero yield "0". 255 with "X4" gives "FF", padded to "00FF", and -1 gives
    // "FFFFFFFF".
    for (uint32_t v = static_cast<uint32_t>(value); v != 0 || digits.empty(); v >>= 4) digits.insert(digits.begin(), alphabet[v & 15u]);
    if (static_cast<int>(digits.size()) < precision) digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
    return digits;
  }
  try {
    return engine::Decimal(value).ToString(format, culture);
  } catch (const engine::DecimalError&) {
    return std::nullopt;
  }
}

// Characters, not bytes: a culture's symbols may take several bytes of UTF-8.
size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  // Continuation bytes in UTF-8 have the form 10xxxxxx; the other bytes each begin a character and
  // are counted.
  for (unsigned char c : text) n += (c & 0xC0u) != 0x80u ? 1 : 0;
  return n;
}

}  // namespace

std::string ProgressBase::FormatProgress(const std::string& format, int shown, int min, int max) {
  const int args[3] = {shown, min, max};
  const engine::Culture& culture = engine::Culture::Current();
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before items, so "{{0}}" comes out as the plain text "{0}".
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      const std::optional<FormatItem> item = ReadItem(format, i);
      std::optional<std::string> text;
      // The upper bound protects the three-element array; ReadItem has already refused negative
      // indices.
      if (item && item->index <= 2) text = FormatInt(args[item->index], item->format, culture);
      if (!text) {
        out += c;  // not an item this bar can fill: keep the text as written
        // Only the brace is copied and the scan goes on behind it, so a valid item further in is
        // still filled: "{x{0}" with 7 gives "{x7".
        continue;
      }
      // The sign of the alignment picks the side and its magnitude the width: 42 under "{0,5}"
      // gets three spaces in front, under "{0,-5}" three behind. Longer text is not cut.
      const size_t width = static_cast<size_t>(std::abs(item->alignment));
      const size_t length = CharacterCount(*text);
      const std::string padding = length < width ? std::string(width - length, ' ') : std::string();
      out += item->alignment < 0 ? *text + padding : padding + *text;
      // Stops on the closing brace; the loop's own increment steps past it.
      i = item->end;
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
      // The shown value may lie outside the bounds, so the fraction is clamped. With bounds 0 and
      // 200, 50 gives 0.25 and 250 gives 1.
      f = std::clamp((p - static_cast<float>(valueMin)) / static_cast<float>(valueMax - valueMin), 0.0f, 1.0f);
    }
    engine::RectTransform::Of(*fill->GetNode()).SetAnchorMax(glm::vec2(f, 1.0f));
  }
}

void ProgressBase::SetProgress(int newValue, int newMin, int newMax) {
  value = newValue;
  valueMin = newMin;
  valueMax = newMax;
  // A tween left running would overwrite the new value on its next step.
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
  // The tween's functions test this reference on each step, so a step after the bar has gone does
  // nothing. The bounds switch at once, while the number runs on from the current progress.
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
