/*
 * Checks that form fields survive escaping and unescaping, and that malformed escapes pass through
 * untouched.
 */
#include <gtest/gtest.h>

#include "engine/net/web_request.h"

namespace vorn {
namespace {

using namespace std::string_literals;

TEST(WebForm, EscapesAllButTheUnreservedCharacters) {
  // The s suffix keeps the NUL byte: a plain literal would end before it.
  const WebFields form{{"name", "Ann Lee"}, {"a&b=c", "-._~+%/?é"}, {"", "\0\x7f"s}};
  const std::string text = EncodeForm(form);
  EXPECT_EQ(text, "name=Ann%20Lee&a%26b%3Dc=-._~%2B%25%2F%3F%C3%A9&=%00%7F");
  EXPECT_EQ(DecodeForm(text), form);
}

TEST(WebForm, DecodesOnlyWholeEscapes) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"", ""},         {"%41%6a%4A", "AjJ"}, {"a+b", "a+b"},     {"%", "%"},     {"%4", "%4"}, {"%4g%zz", "%4g%zz"},
      {"100%", "100%"}, {"%2541", "%41"},     {"x%00y", "x\0y"s}, {"%%41", "%A"},
  };
  // One pass only: %2541 yields %41, not A, and + stays + outside a form.
  for (const auto& [text, plain] : cases) EXPECT_EQ(DecodeUrl(text), plain) << text;
  EXPECT_EQ(DecodeForm("a+b=c+%2B&&flag"), (WebFields{{"a b", "c +"}, {"flag", ""}}));
}

}  // namespace
}  // namespace vorn
