#pragma once
// The game's kit of small helpers.
//
// Sections: random choice and shuffling; numbers and ranges; text formatting; durations and
// timestamps; colours; files and resources; geometry; scene hierarchy; collections; the table
// cell conversions (forwarded to data/CellConversion.h).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "data/CellConversion.h"
#include "data/IWeighted.h"
#include "data/WeightedDraw.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Rect.h"

namespace engine {
class Node;
class Component;
}  // namespace engine

namespace Morvane::Utils {

class Utilities {
 public:
  // --- random (the process-wide engine generator) ------------------------------------------

  /// An element chosen uniformly; a default value (null for pointers) for an empty list.
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  /// An item with probability proportional to its Weight. `total` of 0 or less means the sum of
  /// the weights. The first item whose running weight sum exceeds the draw from [0, total) is
  /// returned; when none does, the last one (so all-zero weights give the last); null for an
  /// empty list.
  template <class T>
  static std::shared_ptr<T> GetRandomFromWeights(const std::vector<std::shared_ptr<T>>& list, int total = 0) {
    return WeightedDraw::GetRandomFromWeights(list, total);
  }
  /// As above over plain pointers.
  template <class T>
  static T* GetRandomFromWeights(const std::vector<T*>& list, int total = 0) {
    if (list.empty()) return nullptr;
    if (total <= 0) {
      int64_t all = 0;
      for (const T* item : list) all += item->Weight();
      total = ClampToInt(all);
    }
    const int draw = engine::Random::Range(0, total);
    int64_t sum = 0;
    for (T* item : list) {
      sum += item->Weight();
      if (sum > draw) return item;
    }
    return list.back();
  }
  /// The index chosen with probability proportional to its weight, the same walk as above;
  /// -1 for an empty list and 0 for a list of one (without a draw).
  static int GetRandomFromWeights(const std::vector<int>& weights, int total = 0);

  /// Permutes `list` in place uniformly: every position i takes the element at a uniform j in
  /// [i, count).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      const int j = engine::Random::Range(i, count);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  /// A member of E chosen uniformly. E needs an EnumNames<E> specialisation (data/CellConversion.h).
  template <class E>
  static E GetRandomEnum() {
    const auto& members = EnumNames<E>::Members();
    return members[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(members.size())))].second;
  }
  /// As above but never `exclude` when E has two or more members: a hit moves on by a second
  /// draw of 1 to count - 1 places, wrapping around.
  template <class E>
  static E GetRandomEnum(E exclude) {
    const auto& members = EnumNames<E>::Members();
    const int count = static_cast<int>(members.size());
    int index = engine::Random::Range(0, count);
    if (members[static_cast<size_t>(index)].second == exclude && count > 1) {
      index = (index + engine::Random::Range(1, count)) % count;
    }
    return members[static_cast<size_t>(index)].second;
  }

  // --- numbers ---------------------------------------------------------------------------------

  /// min <= value <= max.
  template <class T>
  static bool Between(T value, T min, T max) {
    return min <= value && value <= max;
  }
  /// `value` brought into [min, max] by steps of (max - min); min and max are the same point of
  /// the cycle. max < min logs the warning "Illegal min max values" and returns `value`.
  static float Wrap(float value, float min, float max);
  static int Wrap(int value, int min, int max);

  // --- text ------------------------------------------------------------------------------------

  /// The English ordinal suffix alone: "" below 1, "th" for 11 to 13 (mod 100), else "st",
  /// "nd", "rd" for a last digit of 1, 2, 3 and "th" otherwise.
  static std::string GetOrdinalString(int n);
  /// MD5 digest of the UTF-8 bytes as 32 lower-case hexadecimal digits.
  static std::string MD5(std::string_view text);
  /// Digits grouped in threes with single spaces: 1234567 gives "1 234 567"; a negative amount
  /// keeps its sign in front.
  static std::string ToResourceValue(long long amount);
  /// The object's text form, or "" for none.
  static std::string ToString(const engine::Object* object);
  /// The HTTP status code of a status line ("HTTP/1.1 200 OK" gives 200); 0 with an error log
  /// for a line of fewer than three parts or a code that is not an integer.
  static int ParseResponseCode(std::string_view statusLine);

  // --- durations and timestamps ------------------------------------------------------------

  /// Compact duration: "1d 2h", "2h 5m", "12m", "9m 3s", "45s".
  static std::string SpanToTime(double seconds);
  static std::string SpanToTime(std::chrono::seconds span);
  /// Compact duration without blanks, dropping zero minutes or seconds: "1d2h", "2h", "2h5m",
  /// "12m", "9m", "9m3s", "45s".
  static std::string SpanToTimeStatic(std::chrono::seconds span);
  /// The largest unit followed by ':' ("2:"), or the seconds alone below a minute.
  static std::string SpanToTimeShort(std::chrono::seconds span);
  /// Whole seconds since 1970-01-01 00:00 UTC (rounded down).
  static double ToUnixTimestamp(std::chrono::system_clock::time_point time);
  static int32_t ToUnixTimestampInt(std::chrono::system_clock::time_point time);
  /// The UTC time `seconds` after 1970-01-01 00:00 UTC.
  static std::chrono::system_clock::time_point FromUnixTimestamp(double seconds);
  static std::chrono::system_clock::time_point FromUnixTimestampInt(int32_t seconds);

  // --- colours ---------------------------------------------------------------------------------

  /// Colour from 0xRRGGBB, opaque.
  static glm::vec4 GetColor(uint32_t hex);
  /// Colour from 0xRRGGBBAA.
  static glm::vec4 GetColor32(uint32_t hex);
  /// Replaces only the alpha of a material's main colour ("_Color").
  static void SetAlpha(engine::Material& material, float alpha);
  /// Replaces only the alpha of anything with a `color` field (sprite renderers, graphics).
  template <class T>
  static void SetAlpha(T& target, float alpha) {
    target.color.a = alpha;
  }
  template <class T>
  static void SetAlpha(T* target, float alpha) {
    if (target) SetAlpha(*target, alpha);
  }

  // --- clipboard -------------------------------------------------------------------------------

  /// The system clipboard's text ("" when empty or unreadable). Headless, without a system
  /// clipboard, it is the text last written in this process.
  static std::string clipBoard();
  /// Replaces the system clipboard's text (headless: the process's own clipboard).
  static void clipBoard(std::string_view text);

  // --- files and resources ---------------------------------------------------------------------

  /// The shipped text resource "version" ("" when missing).
  static std::string ReadVersion();
  /// Creates or replaces the file with `text` and a line break; false (logged) on failure.
  static bool WriteTextFile(const std::filesystem::path& path, std::string_view text);

  // --- geometry --------------------------------------------------------------------------------

  /// Where the ray from the rectangle's centre through `point` crosses its border; the centre
  /// itself for a point at the centre.
  static glm::vec2 IntersectionWithRayFromCenter(const engine::Rect& rect, glm::vec2 point);
  /// (xMax, yMax).
  static glm::vec2 Max(const engine::Rect& rect) { return rect.Max(); }
  static glm::vec2 Abs(glm::vec2 v) { return glm::abs(v); }
  static glm::vec2 DividedBy(glm::vec2 v, glm::vec2 d) { return v / d; }
  /// The rotation from the Euler angles (object's x, camera's y, object's x), angles read in
  /// the engine's convention (about z, then x, then y).
  static glm::quat RotateBillboardToCameraPlane(const glm::quat& cameraRotation, const glm::quat& currentObjectRotation);
  /// The cubic Bézier point of four points at t (not clamped).
  static glm::vec3 Bezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
  /// Euler angles in degrees in the engine's convention (about z, then x, then y).
  static glm::vec3 EulerAngles(const glm::quat& rotation);

  // --- scene hierarchy -------------------------------------------------------------------------

  /// Every node named `name` under and including `parent`, breadth first.
  static std::vector<engine::Node*> FindDeepChildren(engine::Node* parent, std::string_view name);
  /// The names from the root down to `node`, joined with '/'.
  static std::string GetHierarchyPath(const engine::Node* node);
  /// Logs "*** <path> has an empty script attached in position: <index>" for every empty
  /// component slot of `node` and its descendants.
  static void FindMissingScripts(const engine::Node* node);
  /// Sets the layer of the component's node, and with `recursive` of every descendant
  /// (inactive ones included).
  static void SetLayer(engine::Component* component, int layer, bool recursive);
  template <class T>
  static void SetLayer(const std::vector<T*>& components, int layer, bool recursive) {
    for (T* c : components) SetLayer(static_cast<engine::Component*>(c), layer, recursive);
  }

  // --- collections -----------------------------------------------------------------------------

  /// The first element in enumeration order satisfying `predicate`, or a default value.
  template <class Set, class Pred>
  static typename Set::value_type Find(const Set& set, Pred predicate) {
    for (const auto& e : set) {
      if (predicate(e)) return e;
    }
    return typename Set::value_type{};
  }
  /// The elements as a new array in enumeration order.
  template <class Set>
  static std::vector<typename Set::value_type> ToArray(const Set& set) {
    return std::vector<typename Set::value_type>(set.begin(), set.end());
  }
  /// A rectangular matrix (rows of equal length) turned by quarter turns: 1 counter-clockwise
  /// ([i][j] to [C-1-j][i]), 2 a half turn, 3 clockwise ([j][R-1-i]); `steps` is taken modulo
  /// 4 with its sign, 0 gives the matrix itself and a negative remainder gives nothing.
  template <class T>
  static std::optional<std::vector<std::vector<T>>> RotateMatrix(const std::optional<std::vector<std::vector<T>>>& matrix,
                                                                 int steps) {
    if (!matrix) return std::nullopt;
    const int turn = steps % 4;
    if (turn < 0) return std::nullopt;
    if (turn == 0) return matrix;
    const size_t rows = matrix->size();
    const size_t cols = rows ? (*matrix)[0].size() : 0;
    const bool swapped = turn != 2;
    std::vector<std::vector<T>> out(swapped ? cols : rows, std::vector<T>(swapped ? rows : cols));
    for (size_t i = 0; i < rows; ++i) {
      for (size_t j = 0; j < cols; ++j) {
        const T& v = (*matrix)[i][j];
        if (turn == 1) out[cols - 1 - j][i] = v;
        else if (turn == 2) out[rows - 1 - i][cols - 1 - j] = v;
        else out[j][rows - 1 - i] = v;
      }
    }
    return out;
  }

  // --- table cells (see data/CellConversion.h) -------------------------------------------------

  static int ToInt(const Cell& cell, int defaultValue) { return CellConversion::ToInt(cell, defaultValue); }
  static uint32_t ToUInt(const Cell& cell, uint32_t defaultValue) { return CellConversion::ToUInt(cell, defaultValue); }
  static uint8_t ToByte(const Cell& cell, uint8_t defaultValue) { return CellConversion::ToByte(cell, defaultValue); }
  static float ToFloat(const Cell& cell, float defaultValue) { return CellConversion::ToFloat(cell, defaultValue); }
  static bool ToBool(const Cell& cell, bool defaultValue) { return CellConversion::ToBool(cell, defaultValue); }
  static std::optional<std::vector<int>> ToIntArray(const Cell& cell) { return CellConversion::ToIntArray(cell); }
  static glm::vec4 ToColor(const Cell& cell, const glm::vec4& defaultValue) {
    return CellConversion::ToColor(cell, defaultValue);
  }
  static glm::vec2 ToVector2(const Cell& cell, float x, float y) { return CellConversion::ToVector2(cell, x, y); }
  static glm::vec3 ToVector3(const Cell& cell, float x, float y, float z) {
    return CellConversion::ToVector3(cell, x, y, z);
  }
  static glm::vec4 ToVector4(const Cell& cell, float x, float y, float z, float w) {
    return CellConversion::ToVector4(cell, x, y, z, w);
  }
  static glm::quat ToQuaternion(const Cell& cell, float x, float y, float z, float w) {
    return CellConversion::ToQuaternion(cell, x, y, z, w);
  }
  template <class E>
  static E ToEnum(const Cell& cell, E defaultValue) {
    return CellConversion::ToEnum(cell, defaultValue);
  }

 private:
  /// Weights come from table cells, so their sum may pass the int range: it is clamped to it
  /// (huge weights then draw coarsely, but never wrap).
  static int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
};

}  // namespace Morvane::Utils
