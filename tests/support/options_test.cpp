/*
 * Tests TOptions, which registers named int and bool options, each backed by a shared value object
 * that the registering caller keeps. Reads and writes through the options and through that object
 * see one value. Each record keeps its name, description, kind and object, and registering a name
 * again replaces the record. Names must match exactly, and an unknown name throws logic_error
 * without adding an entry.
 */
#include "support/options.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarin {
namespace {

TEST(TOptionsTest, RegistrationSharesTheValueObjectBothWays) {
  TOptions options;
  // The first argument is the starting value. The returned object is the one the options read and
  // write.
  auto spacing = options.NewIntOpt(1, "Spacing", "Pixels between entries");
  EXPECT_EQ(options.GetInt("Spacing"), 1);
  options.SetInt("Spacing", 4);
  EXPECT_EQ(options.GetInt("Spacing"), 4);
  EXPECT_EQ(spacing->value, 4);
  spacing->value = 7;
  EXPECT_EQ(options.GetInt("Spacing"), 7);
  // GetBool on an int option returns the stored 7 as it is, not a normalised 1.
  EXPECT_EQ(options.GetBool("Spacing"), 7);
}

TEST(TOptionsTest, RecordsKeepNameDescriptionAndKind) {
  TOptions options;
  auto flag = options.NewBoolOpt(1, "Auto Font Cell Size", "Size font cells automatically");
  options.NewIntOpt(256, "Texture Width", "Width of the texture");
  const auto& map = options.Map();
  ASSERT_EQ(map.size(), 2u);
  const TOption& boolOption = map.at("Auto Font Cell Size");
  EXPECT_EQ(boolOption.name, "Auto Font Cell Size");
  EXPECT_EQ(boolOption.description, "Size font cells automatically");
  EXPECT_EQ(boolOption.kind, TOptions::OBOOL);
  EXPECT_EQ(boolOption.obj, flag);
  EXPECT_EQ(map.at("Texture Width").kind, TOptions::OINT);
  // 1 - value toggles the flag, so 1 becomes 0 in the caller's object.
  options.SetBool("Auto Font Cell Size", 1 - options.GetBool("Auto Font Cell Size"));
  EXPECT_EQ(flag->value, 0);
}

TEST(TOptionsTest, RegisteringANameAgainReplacesItAndDetachesTheOldValue) {
  TOptions options;
  auto first = options.NewIntOpt(1, "Spacing", "first");
  // The second registration creates a new object; the first keeps 1 and no longer receives writes
  // made by name.
  auto second = options.NewBoolOpt(0, "Spacing", "second");
  EXPECT_NE(first, second);
  EXPECT_EQ(options.GetInt("Spacing"), 0);
  options.SetInt("Spacing", 9);
  EXPECT_EQ(second->value, 9);
  EXPECT_EQ(first->value, 1);
  ASSERT_EQ(options.Map().size(), 1u);
  EXPECT_EQ(options.Map().at("Spacing").description, "second");
  EXPECT_EQ(options.Map().at("Spacing").kind, TOptions::OBOOL);
}

TEST(TOptionsTest, NamesAreCaseSensitiveAndNotTrimmed) {
  TOptions options;
  options.NewIntOpt(1, "Spacing", "");
  options.NewIntOpt(2, "spacing", "");
  // A trailing space makes a distinct name, so three options exist.
  options.NewIntOpt(3, "Spacing ", "");
  EXPECT_EQ(options.GetInt("Spacing"), 1);
  EXPECT_EQ(options.GetInt("spacing"), 2);
  EXPECT_EQ(options.GetInt("Spacing "), 3);
  EXPECT_EQ(options.Map().size(), 3u);
}

TEST(TOptionsTest, UnknownNameIsAProgrammingError) {
  TOptions options;
  options.NewIntOpt(1, "Spacing", "");
  // Lookup is case-sensitive, so SPACING is unknown even though Spacing exists.
  EXPECT_THROW(options.GetInt("SPACING"), std::logic_error);
  EXPECT_THROW(options.GetBool("Missing"), std::logic_error);
  EXPECT_THROW(options.SetInt("Missing", 1), std::logic_error);
  EXPECT_THROW(options.SetBool("Missing", 1), std::logic_error);
  // None of the failed calls added an entry.
  EXPECT_EQ(options.Map().size(), 1u);
}

TEST(TIntTest, CreateHoldsTheValue) {
  EXPECT_EQ(TInt::Create(-3)->value, -3);
  // A value-initialised TInt holds 0.
  EXPECT_EQ(TInt{}.value, 0);
}

}  // namespace
}  // namespace tessarin
