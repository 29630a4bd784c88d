/*
 * Checks fillTemplate through a table of patterns and value lists and then through its array form,
 * looking at the text written, the length returned and the first byte beyond the given size. Each
 * case gives a size smaller than the 200-byte buffer, so that byte can be inspected.
 */
#include "toolkit/TextTemplate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct FillCase {
  const char* what;
  const char* pattern;
  std::vector<const char*> values;
  size_t size;
  const char* expected;
};

TEST(TextTemplateTest, PlaceholdersAreFilledInOrderAndEveryOtherPercentStays) {
  const FillCase cases[] = {
      {"one value", "You earned $%s.", {"25"}, 150, "You earned $25."},
      {"two values in order", "Kill %s %s", {"6", "Coyotes"}, 100, "Kill 6 Coyotes"},
      {"other percents are text", "100% done, %d%% %n %s left", {"3"}, 100, "100% done, %d%% %n 3 left"},
      {"a lone percent at the end", "50%", {"x"}, 100, "50%"},
      {"a value that looks like a format", "Got %s", {"%s%n%d"}, 100, "Got %s%n%d"},
      {"more values than placeholders", "%s only", {"a", "b"}, 100, "a only"},
      {"a placeholder past the values stays as written", "%s and %s", {"a"}, 100, "a and %s"},
      {"no values at all", "%s%s", {}, 100, "%s%s"},
      {"a null value is empty", "[%s]", {nullptr}, 100, "[]"},
      {"no pattern", nullptr, {"a"}, 100, ""},
      {"cut to the room there is", "Amount: %s dollars", {"123456"}, 12, "Amount: 123"},
      {"cut inside the pattern", "abcdefgh", {}, 4, "abc"},
      {"room for the terminator only", "abc", {}, 1, ""},
  };
  for (const FillCase& c : cases) {
    char out[200];
    // Setting every byte to 'x' first lets an untouched out[c.size] be recognised afterwards; a
    // new case must keep its size below 200.
    std::memset(out, 'x', sizeof out);
    size_t length = fillTemplate(out, c.size, c.pattern, c.values.data(), c.values.size());
    EXPECT_STREQ(out, c.expected) << c.what;
    EXPECT_EQ(length, std::string(c.expected).size()) << c.what;
    EXPECT_EQ(out[c.size], 'x') << c.what << ": wrote past its room";
  }
}

TEST(TextTemplateTest, ArrayFormKeepsToTheArray) {
  char out[8];
  // Eight bytes hold seven characters and the terminator, so the twelve characters of the two
  // values end after "abcdefg".
  fillTemplate(out, "%s%s", {"abcdef", "ghijkl"});
  EXPECT_STREQ(out, "abcdefg");
  EXPECT_EQ(fillTemplate(nullptr, 0, "abc", {}), 0u);
}

}  // namespace
