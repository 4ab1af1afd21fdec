#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace vorn {

/// The picture tables, `art/*.xml` of the content folder. `content/README.md` describes their rows.
struct Pictures {
  /// Replaces all rows by those of the folder. A broken file is logged as an error with its name and line, and so is
  /// a broken row when it is first asked for.
  static void Load(const std::string& contentRoot);

  /// Checks every row now.
  static void Validate();

  /// Drops the pictures made so far; each is made again when it is next asked for, under a new handle. The rows stay.
  static void Forget();

  /// The row of exactly that name, or else the matching pattern with the most fixed characters; none when unknown.
  /// One name always gives the same handle.
  static Sprite Find(std::string_view name);

  /// The names of all rows that are not patterns, sorted.
  static std::vector<std::string> Names();
};

}  // namespace vorn
