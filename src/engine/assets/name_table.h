#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// One element of a name table. Its readers throw `std::runtime_error` on a malformed value.
struct TableRow {
  std::string kind;   ///< The element's tag.
  std::string place;  ///< "file:line".
  std::map<std::string, std::string, std::less<>> attributes;
  std::string body;   ///< The elements inside it, as XML.
  std::string match;  ///< What the `*` of a pattern stands for in the name that was looked up.

  bool Has(std::string_view attribute) const { return attributes.contains(attribute); }
  /// The value with each `*` replaced by the match; empty when absent.
  std::string Text(std::string_view attribute) const;
  std::string Required(std::string_view attribute) const;
  std::vector<std::string> Words(std::string_view attribute) const;
  /// One of the value's words, chosen by the match: the first for 1, the second for 2, and round again.
  std::string Pick(std::string_view attribute) const;
  std::vector<float> Numbers(std::string_view attribute) const;
  float Number(std::string_view attribute, float fallback) const;
  /// The contents of the file that the value names, which must lie in the table's folder; empty when it is missing.
  std::string FileBytes(std::string_view attribute) const;
  /// Throws when the row has an attribute, other than its name, that is not in the space-separated list.
  void AllowOnly(std::string_view known) const;
};

/// The rows of all XML files of a folder, by name. A row's `name` holds one or more names, each of which may be a
/// pattern with one `*`.
class NameTable {
 public:
  /// Replaces all rows. Broken files and repeated names are logged as errors; a missing folder is an empty table.
  void Load(const std::string& folder);

  /// The row of exactly that name, or else the matching pattern with the most fixed characters.
  std::optional<TableRow> Find(std::string_view name) const;

  /// The names that are not patterns, sorted.
  std::vector<std::string> Names() const;

  /// Calls `check` on each row, with "1" as the match. One that throws is logged with its place and removed.
  void Validate(const std::function<void(const TableRow&)>& check);

 private:
  void loadFile(const std::string& path);
  void add(TableRow row);

  std::vector<TableRow> rows;
  std::map<std::string, size_t, std::less<>> exact;
  std::map<std::string, size_t, std::less<>> patterns;
};

}  // namespace vorn
