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
    at_ = bytes_.data();
    end_ = at_ + bytes_.size();
  }

  template <typename Unsigned>
  void Number(Unsigned number) {
    at_ = put(room(sizeof number), number);
  }

  void Text(const std::string& text) { at_ = putString(room(textRoom(text)), text); }

  void Value(const RealtimeValue& value, int depth = 0) {
    checkDepth(depth);
    switch (value.GetType()) {
      case Type::String: {
        const std::string& text = *value.GetIf<std::string>();
        at_ = putString(put(room(sizeof(uint8_t) + textRoom(text)), static_cast<uint8_t>(Type::String)), text);
        return;
      }
      case Type::IntArray:
        return numbers(*value.GetIf<std::vector<int>>());
      case Type::StringArray:
        return texts(*value.GetIf<std::vector<std::string>>());
      case Type::Object:
        return object(*value.GetIf<RealtimeObject>(), depth);
      case Type::Array:
        return array(*value.GetIf<RealtimeArray>(), depth);
      default:
        at_ = putScalar(room(kLargestScalar), value);
        return;
    }
  }

  std::string Take() {
    std::string taken(bytes_.data(), at_ - bytes_.data());
    at_ = bytes_.data();
    if (bytes_.size() <= kLargestKeptRoom) spareRoom = std::move(bytes_);
    return taken;
  }

 private:
  /// A type's number and at most eight bytes.
  static constexpr size_t kLargestScalar = 1 + sizeof(uint64_t);
  /// A text of up to this many bytes is copied as one block of this size; see putString.
  static constexpr size_t kShortText = 16;

  static bool isScalar(const RealtimeValue& value) { return value.GetType() < Type::String; }

  /// The room that putString may write to.
  static size_t textRoom(const std::string& text) { return sizeof(uint32_t) + std::max(text.size(), kShortText); }

  /// The entries are written from a cursor of the loop's own: the bytes written could be anything to the compiler,
  /// which would otherwise read the writer's cursor again after each of them.
  void object(const RealtimeObject& object, int depth) {
    const RealtimeEntry* entry = object.begin();
    const RealtimeEntry* const last = object.end();
    char* at = room(kHead);
    at = put(at, static_cast<uint8_t>(Type::Object));
    at = put(at, static_cast<uint32_t>(last - entry));
    if (entry != last) checkDepth(depth + 1);
    char* end = end_;
    for (; entry != last; ++entry) {
      // A key and a number, the commonest entry of a reply, in one step.
      const size_t wanted = textRoom(entry->key) + kLargestScalar;
      if (static_cast<size_t>(end - at) < wanted) [[unlikely]] {
        at_ = at;
        at = room(wanted);
        end = end_;
      }
      at = putString(at, entry->key);
      if (isScalar(entry->value)) {
        at = putScalar(at, entry->value);
        continue;
      }
      at_ = at;
      Value(entry->value, depth + 1);
      at = at_;
      end = end_;
    }
    at_ = at;
  }

  void array(const RealtimeArray& array, int depth) {
    at_ = put(put(room(kHead), static_cast<uint8_t>(Type::Array)), static_cast<uint32_t>(array.Count()));
    for (const RealtimeValue& item : array) Value(item, depth + 1);
  }

  void numbers(const std::vector<int>& numbers) {
    char* at = room(kHead + numbers.size() * sizeof(uint32_t));
    at = put(at, static_cast<uint8_t>(Type::IntArray));
    at = put(at, static_cast<uint32_t>(numbers.size()));
    for (const int number : numbers) at = put<uint32_t>(at, number);
    at_ = at;
  }

  void texts(const std::vector<std::string>& texts) {
    at_ = put(put(room(kHead), static_cast<uint8_t>(Type::StringArray)), static_cast<uint32_t>(texts.size()));
    for (const std::string& text : texts) Text(text);
  }

  /// A collection's type and count.
  static constexpr size_t kHead = sizeof(uint8_t) + sizeof(uint32_t);

  template <typename Unsigned>
  static char* put(char* out, Unsigned number) {
    const Unsigned onWire = highestFirst(number);
    std::memcpy(out, &onWire, sizeof number);
    return out + sizeof number;
  }

  /// Most texts of a reply are keys of a few letters, which are copied as one block of sixteen bytes rather than by a
  /// call. A string can always be read that far: its inline room is that long, and storage of its own is longer. What
  /// the block writes past the text is written over by what follows, or lies beyond the message's end.
  static char* putString(char* out, const std::string& text) {
    out = put(out, static_cast<uint32_t>(text.size()));
    if (text.size() <= kShortText) {
      std::memcpy(out, text.data(), kShortText);
    } else {
      std::memcpy(out, text.data(), text.size());
    }
    return out + text.size();
  }

  /// The type and the value held in place, in as many bytes as it takes; where it ends.
  static char* putScalar(char* out, const RealtimeValue& value) {
    char* end = put(out, static_cast<uint8_t>(value.GetType()));
    switch (value.GetType()) {
      case Type::Bool:
        return put<uint8_t>(end, *value.GetIf<bool>());
      case Type::Int:
        return put<uint32_t>(end, *value.GetIf<int>());
      case Type::Long:
        return put<uint64_t>(end, *value.GetIf<int64_t>());
      case Type::Float:
        return put(end, std::bit_cast<uint32_t>(*value.GetIf<float>()));
      case Type::Double:
        return put(end, std::bit_cast<uint64_t>(*value.GetIf<double>()));
      default:
        return end;
    }
  }

  /// Where the next `size` bytes may go; the cursor stays where it is. The text grows ahead of what is written, by
  /// doubling, so that a value costs no check of the string's own beyond this one.
  char* room(size_t size) {
    if (static_cast<size_t>(end_ - at_) < size) [[unlikely]]
      grow(size);
    return at_;
  }

  [[gnu::noinline]] void grow(size_t size) {
    const size_t used = at_ - bytes_.data();
    bytes_.resize(std::max(bytes_.size() * 2, used + size));
    at_ = bytes_.data() + used;
    end_ = bytes_.data() + bytes_.size();
  }

  std::string bytes_;
  char* at_ = nullptr;
  char* end_ = nullptr;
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
        // is made for no more entries than the bytes left can hold. Each depth gathers in a list of its own that
        // serves every object read there, so that an object costs no list of its own.
        const uint32_t count = Number<uint32_t>();
        std::vector<RealtimeEntry>& entries = gathered(depth);
        entries.clear();
        entries.reserve(std::min<size_t>(count, rest_.size() / kSmallestEntry));
        for (uint32_t left = count; left > 0; --left) {
          std::string key = Text();
          entries.push_back({std::move(key), value(depth + 1)});
        }
        RealtimeObject object = RealtimeObject::FromEntries(std::move(entries));
        if (entries.capacity() > kLargestKeptGathering) entries = {};
        return object;
      }
      case Type::Array:
        return collect(RealtimeArray::New(), [&](auto& array) { array.Add(value(depth + 1)); });
    }
    throw WireError("unknown type");
  }

  /// The list in which the objects at that depth gather their entries; see value.
  static std::vector<RealtimeEntry>& gathered(int depth) {
    thread_local std::vector<std::vector<RealtimeEntry>> byDepth(kMaxDepth + 1);
    return byDepth[depth];
  }
  /// A list grown beyond this by a large object is let go rather than kept.
  static constexpr size_t kLargestKeptGathering = 1024;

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
  const auto request = reader.Number<uint32_t>();
  RealtimeMessage message{kind, reader.Text(), reader.Text(), reader.Text()};
  message.request = request;
  params = reader.Rest();
  return message;
}

std::string RealtimeMessage::Encode() const {
  Writer writer;
  writer.Number(static_cast<uint8_t>(kind));
  writer.Number(request);
  writer.Text(name);
  writer.Text(scope);
  writer.Text(text);
  writer.Value(params);
  return writer.Take();
}

void NumberRequest(std::string& bytes, uint32_t request) {
  constexpr size_t kAt = sizeof(uint8_t);
  if (bytes.size() < kAt + sizeof request) throw WireError("no message");
  const uint32_t onWire = highestFirst(request);
  std::memcpy(bytes.data() + kAt, &onWire, sizeof onWire);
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
