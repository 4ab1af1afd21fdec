#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The pieces of JSON text, shared by JSON values and realtime objects.
namespace vorn::JsonWriter {

/// Quoted, with everything outside printable ASCII escaped.
void Append(std::string& out, std::string_view text);
void Append(std::string& out, int number);
void Append(std::string& out, int64_t number);
// The shortest digits that read back as the same number. JSON has no infinities and no NaN: those are written as null.
void Append(std::string& out, float number);
void Append(std::string& out, double number);

template <typename Value>
  requires requires(const Value& value, std::string& out) { value.AppendJson(out); }
void Append(std::string& out, const Value& value) {
  value.AppendJson(out);
}

template <typename List>
void AppendArray(std::string& out, const List& items) {
  out += '[';
  const char* separator = "";
  for (const auto& item : items) {
    out += separator;
    Append(out, item);
    separator = ",";
  }
  out += ']';
}

template <typename Map>
void AppendObject(std::string& out, const Map& entries) {
  out += '{';
  const char* separator = "";
  for (const auto& [key, value] : entries) {
    out += separator;
    Append(out, std::string_view(key));
    out += ':';
    Append(out, value);
    separator = ",";
  }
  out += '}';
}

}  // namespace vorn::JsonWriter
