#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

constexpr TextStyle kWrapped{
    .size = 20, .horizontal = HorizontalAlign::Left, .vertical = VerticalAlign::Top, .wrap = true};

float WidthOf(std::string_view text) { return TextLayout(text, kWrapped, {}).PreferredSize().x; }

TEST(TextLayout, WrapsAtSpacesAndInsideOverlongWords) {
  const float width = WidthOf("one two");
  const float line = TextLayout("", kWrapped, {}).PreferredSize().y;
  for (const auto& [text, lines] :
       {std::pair("one two", 1), {"one two one", 2}, {"a\n\nb\n", 4}, {"onetwoonetwo", 2}}) {
    EXPECT_FLOAT_EQ(TextLayout(text, kWrapped, {width, 0}).PreferredSize().y, lines * line) << text;
  }
  EXPECT_FLOAT_EQ(TextLayout("abc", kWrapped, {1, 0}).PreferredSize().y, 3 * line);
}

TEST(TextLayout, OnlyWellFormedTagsDisappear) {
  const std::pair<const char*, const char*> cases[] = {
      {"<b><color=#ff0000>a</color></b><size=30>b</size>", "ab"},
      {"<color=\"red\">a", "a"},
      {"1 < 2 <color=nope> <size=> <u> <", "1 < 2 <color=nope> <size=> <u> <"},
      {"a</color></size>b", "ab"},
      {"Người \xff\xe1\xbb", "Người \uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& [text, visible] : cases) EXPECT_EQ(StripRichText(text), visible);
  const std::string written = "<size=300><color=red>hi</color>";
  EXPECT_EQ(StripRichText("<b>" + EscapeRichText(written) + "</b>"), written);
  EXPECT_NEAR(WidthOf("<size=40>a<size=10></size>b</size>"), 2 * WidthOf("ab"), 0.01);
}

TEST(TextLayout, ShrinksToFitButNotBelowTheMinimum) {
  const TextStyle style{.size = 20, .minSize = 10};
  const float width = WidthOf("A long label");
  EXPECT_EQ(TextLayout("A long label", style, {width, 22}).Style().size, 20);
  EXPECT_NEAR(TextLayout("A long label", style, {width * 0.75f, 30}).Style().size, 14.5, 0.5);
  EXPECT_FLOAT_EQ(TextLayout("A long label", style, {5, 30}).Style().size, 10);
}

TEST(TextLayout, CaretsCountCharactersAndMapBack) {
  const TextLayout layout("ờ🦊\nx", kWrapped, {200, 100});
  EXPECT_FLOAT_EQ(layout.CaretAt(2).x, WidthOf("ờ🦊"));
  EXPECT_LT(layout.CaretAt(3).y, layout.CaretAt(2).y);
  for (size_t index = 0; index <= 4; ++index) EXPECT_EQ(layout.IndexAt(layout.CaretAt(index).Center()), index);
}

}  // namespace
}  // namespace vorn
