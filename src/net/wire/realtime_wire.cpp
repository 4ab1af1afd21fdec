#include "net/wire/realtime_wire.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorn {
namespace {

using Type = RealtimeValue::Type;

constexpr int kMaxDepth = 64;
constexpr size_t kFirstRoom = 1024;
/// A key's length and a value's type.
constexpr size_t kSmallestEntry = sizeof(uint32_t) + sizeof(uint8_t);

void checkDepth(int depth) {
  if (depth > kMaxDepth) throw WireError("nested too deeply");
}

/// The number with its highest byte first, as the wire has it, whatever this machine's own order.
template <typename Unsigned>
Unsigned highestFirst(Unsigned number) {
  static_assert(std::is_unsigned_v<Unsigned>);
  if constexpr (std::endian::native == std::endian::big || sizeof number == 1) {
    return number;
  } else if constexpr (sizeof number == 2) {
    return __builtin_bswap16(number);
  } else if constexpr (sizeof number == 4) {
    return __builtin_bswap32(number);
  } else {
    return __builtin_bswap64(number);
  }
}

/// Messages are encoded one at a time, so the room that one grew to serves the next: it is neither zeroed nor grown
/// again, and each message leaves with a copy of just its own bytes. Room beyond a battle's largest reply is not kept.
thread_local std::string spareRoom;
constexpr size_t kLargestKeptRoom = 256 << 10;

class Writer {
 public:
  /// A battle's replies run to some kilobytes; room for them is made in few steps.
  Writer() : bytes_(std::move(spareRoom)) {
    if (bytes_.size() < kFirstRoom) bytes_.resize(kFirstRoom);
  }

  template <typename Unsigned>
  void Number(Unsigned number) {
    put(room(sizeof number), number);
  }

  void Text(std::string_view text) { putText(room(sizeof(uint32_t) + text.size()), text); }

  void Value(const RealtimeValue& value, int depth = 0) {
    checkDepth(depth);
    if (isScalar(value)) return scalar(value);
    Number(static_cast<uint8_t>(value.GetType()));
    switch (value.GetType()) {
      case Type::String:
        return Text(*value.GetIf<std::string>());
      case Type::IntArray:
        return each(*value.GetIf<std::vector<int>>(), [this](int item) { Number<uint32_t>(item); });
      case Type::StringArray:
        return each(*value.GetIf<std::vector<std::string>>(), [this](const std::string& item) { Text(item); });
      case Type::Object:
        return each(*value.GetIf<RealtimeObject>(), [&](const RealtimeEntry& entry) {
          if (!isScalar(entry.value)) {
            Text(entry.key);
            return Value(entry.value, depth + 1);
          }
          // A key and a number, the commonest entry of a reply, in one step.
          checkDepth(depth + 1);
          char* out = putText(room(sizeof(uint32_t) + entry.key.size() + kLargestScalar), entry.key);
          used_ -= kLargestScalar - putScalar(out, entry.value);
        });
      case Type::Array:
        return each(*value.GetIf<RealtimeArray>(), [&](const RealtimeValue& item) { Value(item, depth + 1); });
      default:
        return;
    }
  }

  std::string Take() {
    std::string taken(bytes_.data(), used_);
    used_ = 0;
    if (bytes_.size() <= kLargestKeptRoom) spareRoom = std::move(bytes_);
    return taken;
  }

 private:
  template <typename Items, typename Write>
  void each(const Items& items, Write write) {
    Number<uint32_t>(items.end() - items.begin());
    for (const auto& item : items) write(item);
  }

  /// A type's number and at most eight bytes.
  static constexpr size_t kLargestScalar = 1 + sizeof(uint64_t);

  static bool isScalar(const RealtimeValue& value) { return value.GetType() < Type::String; }

  void scalar(const RealtimeValue& value) { used_ -= kLargestScalar - putScalar(room(kLargestScalar), value); }

  template <typename Unsigned>
  static char* put(char* out, Unsigned number) {
    const Unsigned onWire = highestFirst(number);
    std::memcpy(out, &onWire, sizeof number);
    return out + sizeof number;
  }

  static char* putText(char* out, std::string_view text) {
    out = put(out, static_cast<uint32_t>(text.size()));
    copyBytes(out, text.data(), text.size());
    return out + text.size();
  }

  /// Most texts of a reply are keys of a few letters, which are copied in a few moves rather than by a call: two
  /// overlapping words cover any length from one word to two.
  static void copyBytes(char* out, const char* from, size_t size) {
    if (size > 2 * sizeof(uint64_t)) return void(std::memcpy(out, from, size));
    if (size >= sizeof(uint64_t)) return copyOverlapping<uint64_t>(out, from, size);
    if (size >= sizeof(uint32_t)) return copyOverlapping<uint32_t>(out, from, size);
    for (size_t index = 0; index < size; ++index) out[index] = from[index];
  }

  template <typename Word>
  static void copyOverlapping(char* out, const char* from, size_t size) {
    Word first;
    Word last;
    std::memcpy(&first, from, sizeof first);
    std::memcpy(&last, from + size - sizeof last, sizeof last);
    std::memcpy(out, &first, sizeof first);
    std::memcpy(out + size - sizeof last, &last, sizeof last);
  }

  /// The type and the value held in place, in as many bytes as it takes, which it gives.
  static size_t putScalar(char* out, const RealtimeValue& value) {
    char* end = put(out, static_cast<uint8_t>(value.GetType()));
    switch (value.GetType()) {
      case Type::Bool:
        end = put<uint8_t>(end, *value.GetIf<bool>());
        break;
      case Type::Int:
        end = put<uint32_t>(end, *value.GetIf<int>());
        break;
      case Type::Long:
        end = put<uint64_t>(end, *value.GetIf<int64_t>());
        break;
      case Type::Float:
        end = put(end, std::bit_cast<uint32_t>(*value.GetIf<float>()));
        break;
      case Type::Double:
        end = put(end, std::bit_cast<uint64_t>(*value.GetIf<double>()));
        break;
      default:
        break;
    }
    return end - out;
  }

  /// Where the next `size` bytes go. The text grows ahead of what is written, by doubling, so that a value costs no
  /// check of the string's own beyond this one.
  char* room(size_t size) {
    if (bytes_.size() - used_ < size) [[unlikely]]
      grow(size);
    char* out = bytes_.data() + used_;
    used_ += size;
    return out;
  }

  [[gnu::noinline]] void grow(size_t size) { bytes_.resize(std::max(bytes_.size() * 2, used_ + size)); }

  std::string bytes_;
  size_t used_ = 0;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  template <typename Unsigned>
  Unsigned Number() {
    using Bits = std::make_unsigned_t<Unsigned>;
    Bits onWire = 0;
    std::memcpy(&onWire, take(sizeof onWire).data(), sizeof onWire);
    return static_cast<Unsigned>(highestFirst(onWire));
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

  /// Where each entry of the object with which the bytes begin lies in them, the values stepped over unbuilt.
  template <typename Visit>
  void EachEntry(Visit visit) {
    const auto type = static_cast<Type>(Number<uint8_t>());
    if (type == Type::Null) return;
    if (type != Type::Object) throw WireError("not an object");
    for (uint32_t count = Number<uint32_t>(); count > 0; --count) {
      const std::string_view key = take(Number<uint32_t>());
      const char* begin = rest_.data();
      skip(1);
      visit(key, std::string_view(begin, rest_.data() - begin));
    }
  }

  /// The value that the bytes hold, at that depth of its object.
  RealtimeValue WholeValue(int depth) {
    RealtimeValue whole = value(depth);
    if (!rest_.empty()) throw WireError("bytes after the end");
    return whole;
  }

 private:
  void skip(int depth) {
    checkDepth(depth);
    switch (static_cast<Type>(Number<uint8_t>())) {
      case Type::Null:
        return;
      case Type::Bool:
        return void(take(sizeof(uint8_t)));
      case Type::Int:
      case Type::Float:
        return void(take(sizeof(uint32_t)));
      case Type::Long:
      case Type::Double:
        return void(take(sizeof(uint64_t)));
      case Type::String:
        return void(take(Number<uint32_t>()));
      case Type::IntArray:
        return void(take(size_t{Number<uint32_t>()} * sizeof(uint32_t)));
      case Type::StringArray:
        for (uint32_t count = Number<uint32_t>(); count > 0; --count) take(Number<uint32_t>());
        return;
      case Type::Object:
        for (uint32_t count = Number<uint32_t>(); count > 0; --count) {
          take(Number<uint32_t>());
          skip(depth + 1);
        }
        return;
      case Type::Array:
        for (uint32_t count = Number<uint32_t>(); count > 0; --count) skip(depth + 1);
        return;
    }
    throw WireError("unknown type");
  }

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

std::optional<std::string_view> FindEntry(std::string_view bytes, std::string_view key) {
  // A repeated key keeps its last value, as decoding the object keeps it.
  std::optional<std::string_view> found;
  Reader(bytes).EachEntry([&](std::string_view entryKey, std::string_view value) {
    if (entryKey == key) found = value;
  });
  return found;
}

std::vector<EntryBytes> LocateEntries(std::string_view bytes) {
  std::vector<EntryBytes> entries;
  Reader(bytes).EachEntry(
      [&](std::string_view key, std::string_view value) { entries.push_back({.key = key, .value = value}); });
  return entries;
}

RealtimeValue DecodeValue(std::string_view bytes) { return Reader(bytes).WholeValue(1); }

RealtimeValue DecodeEntry(std::string_view bytes, std::string_view key) {
  const std::optional<std::string_view> found = FindEntry(bytes, key);
  return found ? DecodeValue(*found) : RealtimeValue();
}

}  // namespace vorn
