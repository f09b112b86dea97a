/*
 * Gathers independent helpers for weighted draws, range wrapping, text and time formatting,
 * colours, files, geometry and walks over the scene tree. They keep no state between calls, so
 * they can be called in any order; effects reach outside only through engine services, files and
 * the objects passed in. The duration formatters share one splitting step and so agree on sign and
 * units, differing only in what they print. Unusable input tends to give a fallback value, in
 * places with a log entry, rather than an exception.
 */
#include "utils/Utilities.h"

#include <cmath>
#include <deque>
#include <fstream>

#include "engine/core/Digest.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/platform/Clipboard.h"

namespace Morvane::Utils {

// --- random ---------------------------------------------------------------------------------------

int Utilities::GetRandomFromWeights(const std::vector<int>& weights, int total) {
  if (weights.empty()) return -1;
  if (weights.size() == 1) return 0;
  if (total <= 0) {
    // Summed in 64 bits, because several large weights can exceed an int before the clamp.
    int64_t all = 0;
    for (int w : weights) all += w;
    total = ClampToInt(all);
  }
  const int draw = engine::Random::Range(0, total);
  int64_t sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    // The draw falls to the entry whose running sum first exceeds it. For weights 2, 3, 5 and a
    // draw of 4, the sum 2 is too small and 5 is enough, giving index 1. A zero weight adds
    // nothing, so it can't be chosen here.
    if (sum > draw) return static_cast<int>(i);
  }
  // Reached when the given total exceeds the real sum; the surplus goes to the last entry. Weights
  // 2 and 3 with total 10 and a draw of 7 give index 1.
  return static_cast<int>(weights.size()) - 1;
}

// --- numbers --------------------------------------------------------------------------------------

namespace {
// Shifts a value by whole widths until it lies between min and max, both ends included. The number
// of steps is computed at once rather than looped: 725 in 0 to 360 is 365 too high, which rounds
// up to 2 steps and gives 5. For integers the width is max - min too, so 5 in 0 to 4 becomes 1,
// while 0 and 4 both stay.
template <class T>
T WrapImpl(T value, T min, T max) {
  if (max < min) {
    engine::Log::Warning("Illegal min max values");
    return value;
  }
  const T width = max - min;
  // A zero width would never bring the value into range; leave it as it is.
  if (width == T{}) return value;
  if (value < min) {
    const T steps = static_cast<T>(std::ceil(static_cast<double>(min - value) / static_cast<double>(width)));
    value += steps * width;
  } else if (value > max) {
    const T steps = static_cast<T>(std::ceil(static_cast<double>(value - max) / static_cast<double>(width)));
    value -= steps * width;
  }
  return value;
}
}  // namespace

float Utilities::Wrap(float value, float min, float max) { return WrapImpl(value, min, max); }
int Utilities::Wrap(int value, int min, int max) { return WrapImpl(value, min, max); }

// --- text -----------------------------------------------------------------------------------------

std::string Utilities::GetOrdinalString(int n) {
  // Only the suffix is returned, without the number, and numbers below 1 have none.
  if (n < 1) return "";
  // The teens go first, since their last digit would mislead: 111 leaves 11 and gets "th", while
  // 121 leaves 21 and gets "st" below.
  switch (n % 100) {
    case 11:
    case 12:
    case 13: return "th";
    default: break;
  }
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::string Utilities::MD5(std::string_view text) { return engine::Digest::Md5(text); }

std::string Utilities::ToResourceValue(long long amount) {
  const bool negative = amount < 0;
  // Work in unsigned so that the most negative value has a magnitude too.
  unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(amount) : static_cast<unsigned long long>(amount);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A space goes in wherever a multiple of three digits remains: 1234567 is split with 6 and 3
    // left, giving "1 234 567". The test for i > 0 keeps 123456 from starting with a space.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(' ');
    out.push_back(digits[i]);
  }
  return out;
}

std::string Utilities::ToString(const engine::Object* object) { return object ? object->ToString() : std::string(); }

int Utilities::ParseResponseCode(std::string_view statusLine) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The <= lets an empty last part count. "HTTP/1.1 200 " has three parts and passes, but without
  // the final space it has two and is refused.
  while (start <= statusLine.size()) {
    size_t space = statusLine.find(' ', start);
    if (space == std::string_view::npos) space = statusLine.size();
    parts.push_back(statusLine.substr(start, space - start));
    start = space + 1;
  }
  if (parts.size() < 3) {
    engine::Log::Error("invalid response status: " + std::string(statusLine));
    return 0;
  }
  auto code = CellConversion::ParseInt(parts[1]);
  // The range is checked before the cast below, which would otherwise change a larger number
  // silently. Callers see 0 for each failure.
  if (!code || *code < INT32_MIN || *code > INT32_MAX) {
    engine::Log::Error("invalid response code: " + std::string(parts[1]));
    return 0;
  }
  return static_cast<int>(*code);
}

// --- durations ------------------------------------------------------------------------------------

namespace {
struct SpanParts {
  bool negative;
  unsigned long long days, hours, minutes, seconds;
};
// Breaks a span into a sign and units, each the remainder after the larger one; days have no upper
// limit. 90061 seconds become 1 day, 1 hour, 1 minute and 1 second.
SpanParts Split(std::chrono::seconds span) {
  const long long count = span.count();
  SpanParts p{count < 0, 0, 0, 0, 0};
  // The magnitude in unsigned, so that the most negative span has one too.
  const unsigned long long total = p.negative ? 0ull - static_cast<unsigned long long>(count)
                                              : static_cast<unsigned long long>(count);
  p.days = total / 86400;
  p.hours = total / 3600 % 24;
  p.minutes = total / 60 % 60;
  p.seconds = total % 60;
  return p;
}
std::string N(unsigned long long v) { return std::to_string(v); }
}  // namespace

std::string Utilities::SpanToTime(double seconds) {
  if (!std::isfinite(seconds)) return "0s";
  // Beyond the span range the conversion to whole seconds is undefined: show the longest span.
  constexpr long long longest = std::numeric_limits<long long>::max();
  if (seconds >= static_cast<double>(longest)) return SpanToTime(std::chrono::seconds(longest));
  if (seconds <= -static_cast<double>(longest)) return SpanToTime(std::chrono::seconds(-longest));
  // The cast drops the fraction towards zero: 59.9 shows as "59s", and -0.5 as "0s" without a
  // sign.
  return SpanToTime(std::chrono::seconds(static_cast<long long>(seconds)));
}

std::string Utilities::SpanToTime(std::chrono::seconds span) {
  const SpanParts p = Split(span);
  std::string sign = p.negative ? "-" : "";
  if (p.days > 0) return sign + N(p.days) + "d " + N(p.hours) + "h";
  if (p.hours > 0) return sign + N(p.hours) + "h " + N(p.minutes) + "m";
  // Seconds are shown only up to ten full minutes: 10 minutes 30 seconds give "10m 30s", 11
  // minutes 30 seconds just "11m".
  if (p.minutes > 10) return sign + N(p.minutes) + "m";
  if (p.minutes > 0) return sign + N(p.minutes) + "m " + N(p.seconds) + "s";
  return sign + N(p.seconds) + "s";
}

std::string Utilities::SpanToTimeStatic(std::chrono::seconds span) {
  const SpanParts p = Split(span);
  std::string sign = p.negative ? "-" : "";
  if (p.days > 0) return sign + N(p.days) + "d" + N(p.hours) + "h";
  // Unlike in SpanToTime there are no spaces, and a zero second unit is left out: 3600 seconds
  // give "1h". Days keep their hours even at zero, as in "1d0h".
  if (p.hours > 0) return sign + N(p.hours) + "h" + (p.minutes == 0 ? "" : N(p.minutes) + "m");
  if (p.minutes > 10) return sign + N(p.minutes) + "m";
  if (p.minutes > 0) return sign + N(p.minutes) + "m" + (p.seconds == 0 ? "" : N(p.seconds) + "s");
  return sign + N(p.seconds) + "s";
}

std::string Utilities::SpanToTimeShort(std::chrono::seconds span) {
  const SpanParts p = Split(span);
  std::string sign = p.negative ? "-" : "";
  // Just the largest unit is printed, and the colon marks anything above seconds: 7200 seconds
  // give "2:", 45 seconds give "45".
  if (p.days > 0) return sign + N(p.days) + ":";
  if (p.hours > 0) return sign + N(p.hours) + ":";
  if (p.minutes > 0) return sign + N(p.minutes) + ":";
  return sign + N(p.seconds);
}

double Utilities::ToUnixTimestamp(std::chrono::system_clock::time_point time) {
  auto since = std::chrono::duration_cast<std::chrono::duration<double>>(time.time_since_epoch());
  // Floor rather than a cast, so half a second before the epoch gives -1 and not 0.
  return std::floor(since.count());
}

int32_t Utilities::ToUnixTimestampInt(std::chrono::system_clock::time_point time) {
  return static_cast<int32_t>(ToUnixTimestamp(time));
}

std::chrono::system_clock::time_point Utilities::FromUnixTimestamp(double seconds) {
  // Fractions of a second survive as far as the clock's tick allows.
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds)));
}

std::chrono::system_clock::time_point Utilities::FromUnixTimestampInt(int32_t seconds) {
  return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

// --- colours --------------------------------------------------------------------------------------

glm::vec4 Utilities::GetColor(uint32_t hex) {
  // Red is the highest of three bytes and alpha is fixed at 1; bits above the lower 24 are
  // ignored. 0xFF8000 gives 1, about 0.502, 0.
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

glm::vec4 Utilities::GetColor32(uint32_t hex) {
  // Alpha is the lowest byte here, not the highest, so a six-digit value meant for GetColor would
  // have its channels shifted.
  return {static_cast<float>((hex >> 24) & 0xFF) / 255.0f, static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
          static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f};
}

void Utilities::SetAlpha(engine::Material& material, float alpha) {
  // The colour is read first so that red, green and blue keep their values.
  engine::Color color = material.GetMainColor();
  color.a = alpha;
  material.SetMainColor(color);
}

// --- files ----------------------------------------------------------------------------------------

std::string Utilities::clipBoard() { return engine::Clipboard::GetText(); }

void Utilities::clipBoard(std::string_view text) { engine::Clipboard::SetText(text); }

std::string Utilities::ReadVersion() { return engine::Resources::LoadText("version").value_or(""); }

bool Utilities::WriteTextFile(const std::filesystem::path& path, std::string_view text) {
  // Binary mode keeps the line ending as a single '\n' on each platform, and trunc replaces
  // earlier content.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) {
    out << text << '\n';
    // Flushed before the state is tested, since a failed write may show only when the buffer is
    // emptied.
    out.flush();
  }
  if (!out) {
    engine::Log::Error("Cannot write file: " + path.string());
    return false;
  }
  return true;
}

// --- geometry -------------------------------------------------------------------------------------

glm::vec2 Utilities::IntersectionWithRayFromCenter(const engine::Rect& rect, glm::vec2 point) {
  const glm::vec2 center = rect.Center();
  const glm::vec2 direction = point - center;
  const glm::vec2 half = Abs(Max(rect) - center);
  float scale = INFINITY;
  // Each axis tells how far the direction can be stretched before it meets that pair of sides, and
  // the smaller factor wins. With half sizes 4 and 2 and direction (8, 2), the factors are 0.5 and
  // 1, so the hit lies at (4, 1) from the centre. Points inside the rectangle are pushed out to
  // the border likewise.
  if (direction.x != 0.0f) scale = std::min(scale, half.x / std::abs(direction.x));
  if (direction.y != 0.0f) scale = std::min(scale, half.y / std::abs(direction.y));
  // Only a point exactly on the centre leaves the factor infinite, as it has no direction.
  if (!std::isfinite(scale)) return center;
  return center + direction * scale;
}

glm::vec3 Utilities::EulerAngles(const glm::quat& rotation) {
  // For R = Ry * Rx * Rz: m[2][1] (row 1, column 2) is -sin(x).
  const glm::mat3 m = glm::mat3_cast(rotation);
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near 90 degrees up or down, y and z turn about the same axis and can't be told apart, so z
    // is set to 0 and y takes the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // Moves negative angles into the positive turn: -30 becomes 330.
    if (degrees[i] < 0.0f) degrees[i] += 360.0f;
  }
  return degrees;
}

glm::quat Utilities::RotateBillboardToCameraPlane(const glm::quat& cameraRotation, const glm::quat& currentObjectRotation) {
  const glm::vec3 object = EulerAngles(currentObjectRotation);
  const glm::vec3 camera = EulerAngles(cameraRotation);
  const glm::vec3 r = glm::radians(glm::vec3(object.x, camera.y, object.x));
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Utilities::Bezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float u = 1.0f - t;
  // The four weights add up to 1: t = 0 gives p0, t = 1 gives p3, and t = 0.5 weighs the points
  // 1/8, 3/8, 3/8, 1/8. t is not clamped, so values outside 0 to 1 extend the curve.
  return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

// --- scene hierarchy ------------------------------------------------------------------------------

std::vector<engine::Node*> Utilities::FindDeepChildren(engine::Node* parent, std::string_view name) {
  std::vector<engine::Node*> found;
  if (!parent) return found;
  // A queue makes the search go level by level, so matches nearer the start come first. The start
  // node itself is tested too, and a destroyed child is skipped with its subtree.
  std::deque<engine::Node*> queue{parent};
  while (!queue.empty()) {
    engine::Node* node = queue.front();
    queue.pop_front();
    if (node->Name() == name) found.push_back(node);
    for (const auto& child : node->Children()) {
      if (!child->IsDestroyed()) queue.push_back(child.get());
    }
  }
  return found;
}

std::string Utilities::GetHierarchyPath(const engine::Node* node) {
  if (!node) return "";
  std::string path = node->Name();
  // Walks up to the root, putting each ancestor in front, so the path reads from the root down.
  for (const engine::Node* p = node->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

void Utilities::FindMissingScripts(const engine::Node* node) {
  if (!node) return;
  const auto& components = node->Components();
  for (size_t i = 0; i < components.size(); ++i) {
    // An empty slot is a null entry in the component list; the logged position counts from 0.
    if (!components[i]) {
      engine::Log::Warning("*** " + GetHierarchyPath(node) + " has an empty script attached in position: " +
                           std::to_string(i));
    }
  }
  for (const auto& child : node->Children()) FindMissingScripts(child.get());
}

void Utilities::SetLayer(engine::Component* component, int layer, bool recursive) {
  if (!component || !component->GetNode()) return;
  // A std::function because the lambda calls itself by name. Capturing by reference works since it
  // runs only within this call.
  std::function<void(engine::Node&)> apply = [&](engine::Node& n) {
    n.layer = layer;
    if (!recursive) return;
    for (const auto& child : n.Children()) apply(*child);
  };
  apply(*component->GetNode());
}

}  // namespace Morvane::Utils
