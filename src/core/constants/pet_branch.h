#pragma once

namespace vorn {

/// The element letters that key every element-keyed map.
struct PetBranch {
  static constexpr const char* NONE = "";
  static constexpr const char* Fire = "f";
  static constexpr const char* Earth = "e";
  static constexpr const char* Thunder = "t";
  static constexpr const char* Water = "w";
  static constexpr const char* Light = "l";
  static constexpr const char* Dark = "d";
};

/// The kinds of upgrade stones: one for each element, and three more.
struct StoneBranch : PetBranch {
  static constexpr const char* Evolve = "evo";
  static constexpr const char* Enhance = "en";
  static constexpr const char* Legend = "legend";
};

struct PetRarity {
  static constexpr int SSR = 5;
};

/// Names one model of a pet, whose bundles a screen loads.
struct PetSkin {
  int Id = 0;
  int Skin = 0;
};

}  // namespace vorn
