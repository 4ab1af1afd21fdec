#include "net/wire/realtime_wire.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

namespace vorn {
namespace {

using Type = RealtimeValue::Type;

constexpr int kMaxDepth = 64;
constexpr int kBitsPerByte = 8;
constexpr size_t kFirstRoom = 1024;
/// A key's length and a value's type.
constexpr size_t kSmallestEntry = sizeof(uint32_t) + sizeof(uint8_t);

void checkDepth(int depth) {
  if (depth > kMaxDepth) throw WireError("nested too deeply");
}

class Writer {
 public:
  /// A battle's replies run to some kilobytes; room for them is made in few steps.
  Writer() { bytes_.reserve(kFirstRoom); }

  template <typename Unsigned>
  void Number(Unsigned number) {
    char bytes[sizeof number];
    for (size_t byte = 0; byte < sizeof number; ++byte) {
      bytes[byte] = static_cast<char>(number >> ((sizeof number - 1 - byte) * kBitsPerByte));
    }
    bytes_.append(bytes, sizeof number);
  }

  void Text(std::string_view text) {
    Number<uint32_t>(text.size());
    bytes_ += text;
  }

  void Value(const RealtimeValue& value, int depth = 0) {
    checkDepth(depth);
    Number(static_cast<uint8_t>(value.GetType()));
    switch (value.GetType()) {
      case Type::Null:
        return;
      case Type::Bool:
        return Number<uint8_t>(value.ToBool());
      case Type::Int:
        return Number<uint32_t>(value.ToInt());
      case Type::Long:
        return Number<uint64_t>(value.ToLong());
      case Type::Float:
        return Number(std::bit_cast<uint32_t>(value.ToFloat()));
      case Type::Double:
        return Number(std::bit_cast<uint64_t>(value.ToDouble()));
      case Type::String:
        return Text(*value.GetIf<std::string>());
      case Type::IntArray:
        return each(*value.GetIf<std::vector<int>>(), [this](int item) { Number<uint32_t>(item); });
      case Type::StringArray:
        return each(*value.GetIf<std::vector<std::string>>(), [this](const std::string& item) { Text(item); });
      case Type::Object:
        return each(*value.GetIf<RealtimeObject>(), [&](const RealtimeEntry& entry) {
          Text(entry.key);
          Value(entry.value, depth + 1);
        });
      case Type::Array:
        return each(*value.GetIf<RealtimeArray>(), [&](const RealtimeValue& item) { Value(item, depth + 1); });
    }
  }

  std::string Take() { return std::move(bytes_); }

 private:
  template <typename Items, typename Write>
  void each(const Items& items, Write write) {
    Number<uint32_t>(items.end() - items.begin());
    for (const auto& item : items) write(item);
  }

  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  template <typename Unsigned>
  Unsigned Number() {
    uint64_t number = 0;
    for (const char byte : take(sizeof(Unsigned))) number = number << kBitsPerByte | static_cast<uint8_t>(byte);
    return static_cast<Unsigned>(number);
  }

  std::string Text() { return std::string(take(Number<uint32_t>())); }
  std::string_view Rest() const { return rest_; }

  /// The object, present or absent, with which the bytes end.
  RealtimeObject LastObject() {
    const RealtimeValue last = value(0);
    if (!last.IsNull() && last.GetType() != Type::Object) throw WireError("not an object");
    if (!rest_.empty()) throw WireError("bytes after the end");
    return last.AsObject();
  }

 private:
  RealtimeValue value(int depth) {
    checkDepth(depth);
    switch (static_cast<Type>(Number<uint8_t>())) {
      case Type::Null:
        return {};
      case Type::Bool:
        return Number<uint8_t>() != 0;
      case Type::Int:
        return Number<int>();
      case Type::Long:
        return Number<int64_t>();
      case Type::Float:
        return std::bit_cast<float>(Number<uint32_t>());
      case Type::Double:
        return std::bit_cast<double>(Number<uint64_t>());
      case Type::String:
        return Text();
      case Type::IntArray:
        return collect(std::vector<int>(), [this](auto& items) { items.push_back(Number<int>()); });
      case Type::StringArray:
        return collect(std::vector<std::string>(), [this](auto& items) { items.push_back(Text()); });
      case Type::Object: {
        // Gathered first and taken whole: most keys are new, and are then neither looked up nor copied again. Room
        // is made for no more entries than the bytes left can hold.
        const uint32_t count = Number<uint32_t>();
        std::vector<RealtimeEntry> entries;
        entries.reserve(std::min<size_t>(count, rest_.size() / kSmallestEntry));
        for (uint32_t left = count; left > 0; --left) {
          std::string key = Text();
          entries.push_back({std::move(key), value(depth + 1)});
        }
        return RealtimeObject::FromEntries(std::move(entries));
      }
      case Type::Array:
        return collect(RealtimeArray::New(), [&](auto& array) { array.Add(value(depth + 1)); });
    }
    throw WireError("unknown type");
  }

  /// Nothing is reserved ahead, so a false count costs no more memory than the bytes that are really there.
  template <typename Items, typename ReadOne>
  RealtimeValue collect(Items items, ReadOne readOne) {
    for (uint32_t count = Number<uint32_t>(); count > 0; --count) readOne(items);
    return items;
  }

  std::string_view take(size_t size) {
    if (size > rest_.size()) throw WireError("cut off");
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return taken;
  }

  std::string_view rest_;
};

}  // namespace

RealtimeMessage RealtimeMessage::Decode(std::string_view bytes) {
  std::string_view params;
  RealtimeMessage message = DecodeHead(bytes, params);
  message.params = DecodeObject(params);
  return message;
}

RealtimeMessage RealtimeMessage::DecodeHead(std::string_view bytes, std::string_view& params) {
  Reader reader(bytes);
  const auto kind = static_cast<Kind>(reader.Number<uint8_t>());
  if (kind > Kind::AdminMessage) throw WireError("unknown message");
  RealtimeMessage message{kind, reader.Text(), reader.Text(), reader.Text()};
  params = reader.Rest();
  return message;
}

std::string RealtimeMessage::Encode() const {
  Writer writer;
  writer.Number(static_cast<uint8_t>(kind));
  writer.Text(name);
  writer.Text(scope);
  writer.Text(text);
  writer.Value(params);
  return writer.Take();
}

std::string EncodeObject(const RealtimeObject& object) {
  Writer writer;
  writer.Value(object);
  return writer.Take();
}

RealtimeObject DecodeObject(std::string_view bytes) { return Reader(bytes).LastObject(); }

}  // namespace vorn
