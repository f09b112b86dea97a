/*
 * Reads typed values out of XPath results and writes attributes back. Most GetValue overloads
 * fetch the raw text through Value and leave parsing and defaults to CellConversion; the bool and
 * colour forms apply their own rules. GetValueNode and GetValueText also look below an element,
 * where Value finds nothing.
 */
#include "data/XmlConversion.h"

#include <cmath>

namespace Morvane::Utils {

namespace {

// Elements are left out because pugixml stores their text in child nodes. Value therefore reports
// no value for an element, even one that contains text.
bool HasValue(pugi::xml_node_type type) {
  return type == pugi::node_pcdata || type == pugi::node_cdata || type == pugi::node_comment ||
         type == pugi::node_pi || type == pugi::node_doctype;
}

bool IsText(pugi::xml_node_type type) { return type == pugi::node_pcdata || type == pugi::node_cdata; }

// The -1 marks a character that is no hexadecimal digit; GetValueColor turns it into the default
// colour.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Walks the tree in document order and skips comments and processing instructions:
// "<a>x<b>y</b>z</a>" gives "xyz".
void AppendText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (IsText(child.type())) {
      out += child.value();
    } else if (child.type() == pugi::node_element) {
      AppendText(child, out);
    }
  }
}

}  // namespace

// The view points into the document's own memory, so it must not be used after the document is
// destroyed or this value is changed.
Cell XmlConversion::Value(const pugi::xpath_node& node) {
  if (node.attribute()) return std::string_view(node.attribute().value());
  if (node.node() && HasValue(node.node().type())) return std::string_view(node.node().value());
  return std::nullopt;
}

std::string XmlConversion::GetValue(const pugi::xpath_node& node, std::string_view defaultValue) {
  return CellConversion::ToStringDefault(Value(node), defaultValue);
}

float XmlConversion::GetValue(const pugi::xpath_node& node, float defaultValue) {
  return CellConversion::ToFloat(Value(node), defaultValue);
}

int XmlConversion::GetValue(const pugi::xpath_node& node, int defaultValue) {
  return CellConversion::ToInt(Value(node), defaultValue);
}

bool XmlConversion::GetValue(const pugi::xpath_node& node, bool defaultValue) {
  // Only a missing node gives the default. A node that exists but does not read "true" in any
  // case, such as "yes" or an element, gives false even when the default is true.
  if (!node) return defaultValue;
  return Lower(Value(node).value_or("")) == "true";
}

glm::vec2 XmlConversion::GetValue(const pugi::xpath_node& node, const glm::vec2& defaultValue) {
  return CellConversion::ToVector2(Value(node), defaultValue.x, defaultValue.y);
}

glm::vec3 XmlConversion::GetValue(const pugi::xpath_node& node, const glm::vec3& defaultValue) {
  return CellConversion::ToVector3(Value(node), defaultValue.x, defaultValue.y, defaultValue.z);
}

glm::vec4 XmlConversion::GetValue(const pugi::xpath_node& node, const glm::vec4& defaultValue) {
  return CellConversion::ToVector4(Value(node), defaultValue.x, defaultValue.y, defaultValue.z, defaultValue.w);
}

glm::quat XmlConversion::GetValue(const pugi::xpath_node& node, const glm::quat& defaultValue) {
  return CellConversion::ToQuaternion(Value(node), defaultValue.x, defaultValue.y, defaultValue.z, defaultValue.w);
}

glm::vec4 XmlConversion::GetValueColor(const pugi::xpath_node& node, const glm::vec4& defaultValue) {
  const Cell value = Value(node);
  // Accepts exactly "#AARRGGBB". The shorter "#FF0000" has 7 characters and gives the default.
  if (!value || value->size() != 9 || (*value)[0] != '#') return defaultValue;
  float channels[4];  // alpha, red, green, blue
  for (int i = 0; i < 4; ++i) {
    const int high = HexDigit((*value)[static_cast<size_t>(1 + 2 * i)]);
    const int low = HexDigit((*value)[static_cast<size_t>(2 + 2 * i)]);
    if (high < 0 || low < 0) return defaultValue;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  // Alpha comes first in the text but last in the vector: "#80FF0000" gives red 1, green 0, blue 0
  // and alpha 128 / 255, about 0.5.
  return {channels[1], channels[2], channels[3], channels[0]};
}

// The default stands in only for a missing node; an existing element without text gives an empty
// string.
std::string XmlConversion::GetValueNode(const pugi::xpath_node& node, std::string_view defaultValue) {
  if (!node) return std::string(defaultValue);
  std::string text;
  if (node.attribute()) {
    text = node.attribute().value();
  } else if (HasValue(node.node().type())) {
    text = node.node().value();
  } else {
    AppendText(node.node(), text);
  }
  return std::string(CellConversion::Trim(text));
}

std::string XmlConversion::GetValueText(const pugi::xpath_node& node, std::string_view defaultValue) {
  // An attribute result has no node() in pugixml, so it gives the default too. Only direct
  // children are searched and the first text is returned untrimmed: "<a>x<b>y</b>z</a>" gives "x".
  if (!node.node()) return std::string(defaultValue);
  for (pugi::xml_node child = node.node().first_child(); child; child = child.next_sibling()) {
    if (IsText(child.type())) return child.value();
  }
  return std::string(defaultValue);
}

// The node is a handle, so the change reaches the document although it is passed by value. No
// value removes the attribute, an empty one keeps it with empty text, and a replaced attribute
// moves to the end of the list.
void XmlConversion::SetAttribute(pugi::xml_node node, std::string_view name, const std::optional<std::string_view>& value) {
  // pugixml expects a terminated string, which a string_view does not promise.
  const std::string key(name);
  node.remove_attribute(key.c_str());
  if (value) node.append_attribute(key.c_str()).set_value(std::string(*value).c_str());
}

// One NaN or infinite component makes the whole vector invalid.
bool XmlConversion::IsValid(const glm::vec3& vector) {
  return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

std::string XmlConversion::Lower(std::string_view text) {
  std::string lower(text);
  // Changes only A to Z, whatever the locale, so the bytes of UTF-8 letters outside ASCII stay as
  // they are.
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

}  // namespace Morvane::Utils
