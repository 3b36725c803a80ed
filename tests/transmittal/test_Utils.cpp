// Shared routines: the owning list, the error list, comparisons, rounding and the
// small formatters that messages, grids and validation rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FakeEnv.h"
#include "Utils.h"

namespace {

// ------------------------------------------------------------------ owning list

// Counts how many are alive, so a test sees exactly which items were destroyed.
struct TCounted {
  // Alive is static and shared by every test, so each test that counts sets it back to zero first.
  static inline int Alive = 0;
  int Id;
  explicit TCounted(int Id) : Id(Id) { ++Alive; }
  ~TCounted() { --Alive; }
};

// Insert(0, ...) shifts Kept from index 0 to 1. Delete(1) then unlinks Kept without freeing it, so
// Alive stays 4. Extract(0) hands item 0 back to the caller, which leaves items 2 and 3. Leaving
// the scope frees those two, so Alive falls to 2, and the test frees Kept and Extracted itself.
TEST(FreeList, DestroyingTheListDestroysItsItemsButRemovingDoesNot) {
  TCounted::Alive = 0;
  TCounted* Kept = new TCounted(1);
  TCounted* Extracted = nullptr;
  {
    TFreeList<TCounted> List;
    List.Add(Kept);
    // Add takes either a unique_ptr or a raw pointer, and the list owns the item in both cases.
    List.Add(std::make_unique<TCounted>(2));
    List.Add(new TCounted(3));
    List.Insert(0, new TCounted(0));
    ASSERT_EQ(List.Count(), 4);
    EXPECT_EQ(List[0]->Id, 0);
    EXPECT_EQ(List.IndexOf(Kept), 1);

    List.Delete(1);  // the toolkit's Delete: removed, not destroyed
    EXPECT_EQ(TCounted::Alive, 4);
    EXPECT_EQ(List.IndexOf(Kept), -1);
    Extracted = List.Extract(0);
    EXPECT_EQ(Extracted->Id, 0);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(TCounted::Alive, 4);
  }
  EXPECT_EQ(TCounted::Alive, 2) << "the two left in the list went with it";
  delete Kept;
  delete Extracted;
  EXPECT_EQ(TCounted::Alive, 0);
}

// Clear only drops the pointers, so the test must delete the first two items itself. ClearFreeList
// destroys what it removes.
TEST(FreeList, ClearEmptiesWithoutDestroyingAndClearFreeListDestroys) {
  TCounted::Alive = 0;
  TFreeList<TCounted> List;
  std::vector<TCounted*> Owned = {new TCounted(1), new TCounted(2)};
  for (TCounted* Item : Owned) List.Add(Item);
  List.Clear();
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(TCounted::Alive, 2);
  for (TCounted* Item : Owned) delete Item;

  List.Add(new TCounted(3));
  List.Add(new TCounted(4));
  ClearFreeList(&List);
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(TCounted::Alive, 0);
  List.Add(new TCounted(5));  // still usable afterwards
  EXPECT_EQ(List.Count(), 1);
  ClearFreeList<TCounted>(nullptr);  // a missing list is accepted
}

// ------------------------------------------------------------------ error list

TEST(ErrorListTest, ShowHandsTheMessagesOverAndKeepsThem) {
  // The fake environment records each Show call as one entry in ShownMessages. The test can
  // therefore count the calls and read what each one passed.
  TFakeEnv Fake;
  ASSERT_NE(ErrorList, nullptr) << "the start-up steps create the error list";
  TError Errors;
  EXPECT_TRUE(Errors.IsEmpty());
  Errors.Show();
  ASSERT_EQ(Fake.ShownMessages.size(), 1u) << "an empty list still opens the window";
  EXPECT_TRUE(Fake.ShownMessages[0].empty());

  Errors.Add("B");
  Errors.Add("A");
  Errors.Add("B");
  Errors.Show();
  ASSERT_EQ(Fake.ShownMessages.size(), 2u);
  EXPECT_EQ(Fake.ShownMessages[1], (std::vector<std::string>{"B", "A", "B"}))
      << "in order added, duplicates kept";
  EXPECT_FALSE(Errors.IsEmpty()) << "showing does not clear";
  Errors.Clear();
  EXPECT_TRUE(Errors.IsEmpty());
}

// Finalization sets ErrorList to null and empties AppDir. Initialization creates a new, empty
// list. AppDir is saved and restored so later tests see its earlier value.
TEST(UtilsLifecycle, StartUpAndShutDownSteps) {
  EXPECT_EQ(ShortDateFormat, "mm/dd/yyyy");
  EXPECT_EQ(LongDateFormat, "mm/dd/yyyy hh:nn:ss AM/PM");
  std::string SavedAppDir = AppDir;
  AppDir = "/opt/ksf/";
  UtilsFinalization();
  EXPECT_EQ(ErrorList, nullptr);
  EXPECT_EQ(AppDir, "");
  UtilsInitialization();
  EXPECT_NE(ErrorList, nullptr);
  EXPECT_TRUE(ErrorList->IsEmpty());
  AppDir = SavedAppDir;
}

// ------------------------------------------------------------------ comparisons

TEST(Amounts, FloatEqualsAndFloatDiffersExcludeTheTolerance) {
  struct Case {
    long double A, B;
    bool Equals, Differs;
  };
  // The tolerance is 0.0001, and both tests compare strictly. A gap of 0.00005 counts as equal and
  // 0.0002 counts as differing, while a gap of exactly 0.0001 gives false from both.
  const std::vector<Case> Cases =
      {
          {1.00005L, 1.0L, true, false}, {1.0002L, 1.0L, false, true},
          {1.0L, 1.0002L, false, true},  {10.00001L, 10.0L, true, false},
          {0.0001L, 0.0L, false, false},  // exactly the tolerance: neither
          {0.0L, 0.0001L, false, false}, {-5.0L, -5.0L, true, false},
      };
  for (const Case& C : Cases) {
    EXPECT_EQ(FloatEquals(C.A, C.B), C.Equals) << C.A << " vs " << C.B;
    EXPECT_EQ(FloatDiffers(C.A, C.B), C.Differs) << C.A << " vs " << C.B;
  }
  // Every comparison with NaN is false, so NaN is neither equal to nor different from zero.
  EXPECT_FALSE(FloatEquals(std::nanl(""), 0));
  EXPECT_FALSE(FloatDiffers(std::nanl(""), 0));
}

// The value is multiplied by the factor, rounded half to even, then divided back. For example,
// 0.125 by 100 gives 12.5, which goes to 12 and then 0.12, while 0.375 gives 37.5, then 38, then
// 0.38. Factors 10 and 100000000 are applied. Factors 1, 9.99, 100000001 and NaN leave the value
// unchanged.
TEST(Amounts, RoundToFactorHalvesToEvenWithinItsFactorRange) {
  struct Case {
    double Value;
    long double Factor;
    double Result;
  };
  const std::vector<Case> Cases = {
      {0.125, 100, 0.12},
      {0.375, 100, 0.38},
      {-0.125, 100, -0.12},
      {12.339999999, 100, 12.34},
      {1234.0 / 100, 100, 12.34},
      {0.5, 10, 0.5},
      {0.25, 10, 0.2},
      {0.123456789, 100000000, 0.12345679},
      {0.126, 1, 0.126},
      {0.126, 9.99L, 0.126},
      {0.126, 100000001, 0.126},
      {0.126, std::nanl(""), 0.126},
      {1e300, 100, 1e300},  // too large for a 64-bit integer: left alone
  };
  for (const Case& C : Cases)
    EXPECT_EQ(RoundToFactor(C.Value, C.Factor), C.Result) << C.Value << " by " << C.Factor;
  EXPECT_TRUE(std::isnan(RoundToFactor(std::nan(""), 100)));
}

// ContainsNoDigit is true for empty text and for a blank date mask made only of spaces and
// slashes.
TEST(Amounts, MinAndContainsNoDigit) {
  EXPECT_EQ(Min(3, 3), 3);
  EXPECT_EQ(Min(-1, 0), -1);
  EXPECT_EQ(Min(5, -7), -7);
  EXPECT_TRUE(ContainsNoDigit(""));
  EXPECT_TRUE(ContainsNoDigit("  /  /    "));
  EXPECT_FALSE(ContainsNoDigit("abc1"));
  EXPECT_FALSE(ContainsNoDigit("0"));
}

// ------------------------------------------------------------------ formatters

TEST(Formatting, MonthName) {
  // Only months 1 to 12 have a name, and any other number gives empty text.
  EXPECT_EQ(MonthName(1), "January");
  EXPECT_EQ(MonthName(9), "September");
  EXPECT_EQ(MonthName(12), "December");
  EXPECT_EQ(MonthName(0), "");
  EXPECT_EQ(MonthName(13), "");
  EXPECT_EQ(MonthName(-1), "");
}

// The beep count is taken before and after each call, so every case checks its own beep. Text that
// fails to parse comes back trimmed but otherwise unchanged. A comma is not accepted while the
// point is the decimal separator. 0.125 shows as 0.12 because ties go to even.
TEST(Formatting, FormatAmountBeepsOnTextThatIsNoNumber) {
  TFakeEnv Fake;
  struct Case {
    const char* Text;
    const char* Result;
    bool Beeps;
  };
  const std::vector<Case> Cases = {
      {"12.5", "12.50", false},       {" -3 ", "-3.00", false},
      {"abc", "abc", true},           {"", "", true},
      {"  x  ", "x", true},           {"1e3", "1000.00", false},
      {"1,234.50", "1,234.50", true}, {"-0", "0.00", false},
      {"0.125", "0.12", false},       {"21474836.47", "21474836.47", false},
  };
  for (const Case& C : Cases) {
    int Before = Fake.Beeps;
    EXPECT_EQ(FormatAmount(C.Text), C.Result) << '"' << C.Text << '"';
    EXPECT_EQ(Fake.Beeps - Before, C.Beeps ? 1 : 0) << '"' << C.Text << '"';
  }
  // Once the comma is the decimal separator, it is both parsed and written.
  Fake.Settings.DecimalSeparator = ',';
  EXPECT_EQ(FormatAmount("12,5"), "12,50");
}

TEST(Formatting, IsValidYearWithin105YearsOfToday) {
  // The window runs from 105 years before the fake year 2004 to 105 years after it: 1899 to 2109.
  // A leading blank and the dollar-prefixed text are accepted, but a trailing blank is not.
  TFakeEnv Fake;  // 2004
  for (auto [Text, Valid] : std::vector<std::pair<const char*, bool>>{{"1899", true},
                                                                      {"2109", true},
                                                                      {"2004", true},
                                                                      {"1898", false},
                                                                      {"2110", false},
                                                                      {"20a4", false},
                                                                      {"", false},
                                                                      {" 2004", true},
                                                                      {"2004 ", false},
                                                                      {"$7D4", true}}) {
    EXPECT_EQ(IsValidYear(Text), Valid) << '"' << Text << '"';
  }
  // Moving today moves the window: 2030 plus 105 is 2135, and 2030 minus 105 is 1925, so 1924
  // falls outside.
  Fake.SetToday(2030, 1, 1);
  EXPECT_TRUE(IsValidYear("2135"));
  EXPECT_FALSE(IsValidYear("1924"));
}

// Only the length is checked, so any nine characters are split 3-2-4. Other lengths, including
// empty text, come back unchanged.
TEST(Formatting, FormatSSNOnlyForNineCharacters) {
  EXPECT_EQ(FormatSSN("123456789"), "123-45-6789");
  EXPECT_EQ(FormatSSN("abcdefghi"), "abc-de-fghi");
  EXPECT_EQ(FormatSSN("12345678"), "12345678");
  EXPECT_EQ(FormatSSN("1234567890"), "1234567890");
  EXPECT_EQ(FormatSSN(""), "");
}

// Control bytes such as \x01 count as blanks at either end. UpperCase changes only ASCII letters.
TEST(Formatting, TrimAndUpperCase) {
  EXPECT_EQ(Trim(" \t\r\n a b \x01"), "a b");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0") << "bytes above 127 are not blanks";
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(UpperCase("abc xyz-\xE9\xE0 Q"), "ABC XYZ-\xE9\xE0 Q");
}

// Width pads on the left. A result longer than the width, such as the 12 characters for width 10,
// is not cut.
TEST(Formatting, FormatFixedRoundsExactlyAndAligns) {
  TFakeEnv Fake;
  struct Case {
    long double Value;
    int Decimals, Width;
    const char* Text;
  };
  const std::vector<Case> Cases = {
      {0, 2, 10, "      0.00"},
      {-12.34L, 2, 10, "    -12.34"},
      {12.5L, 2, 0, "12.50"},
      {2.675, 2, 0, "2.67"},  // the double nearest 2.675 lies below it
      {-0.001L, 2, 0, "0.00"},
      {-0.0L, 2, 0, "0.00"},
      {1234567.891L, 0, 0, "1234568"},
      {-21474836.48L, 2, 10, "-21474836.48"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(FormatFixed(C.Value, C.Decimals, C.Width), C.Text) << C.Value;
  Fake.Settings.DecimalSeparator = ',';
  // With no decimals given, two are written, as "1,50" shows.
  EXPECT_EQ(FormatFixed(1.5L), "1,50");
}

// Digits before the separator are grouped in threes, and the sign stays outside the groups.
TEST(Formatting, FormatNumberGroupsTheWholePart) {
  TFakeEnv Fake;
  EXPECT_EQ(FormatNumber(21474836.47L), "21,474,836.47");
  EXPECT_EQ(FormatNumber(-21474836.48L), "-21,474,836.48");
  EXPECT_EQ(FormatNumber(-99.99L), "-99.99");
  EXPECT_EQ(FormatNumber(2147483647, 0), "2,147,483,647");
  EXPECT_EQ(FormatNumber(-0.001L), "0.00") << "no minus sign for what shows as zero";
  Fake.Settings.DecimalSeparator = ',';
  Fake.Settings.ThousandSeparator = '.';
  EXPECT_EQ(FormatNumber(1234567.5L), "1.234.567,50");
}

// The fake's default settings put the dollar sign first and wrap negatives in parentheses, with
// two decimals. 999.999 rounds up to 1,000.00, and the carry adds a new group.
TEST(Formatting, FormatMoneyFollowsTheRegionalCurrencyFormat) {
  TFakeEnv Fake;
  EXPECT_EQ(FormatMoney(1234.56L), "$1,234.56");
  EXPECT_EQ(FormatMoney(-1234.56L), "($1,234.56)");
  EXPECT_EQ(FormatMoney(0), "$0.00");
  EXPECT_EQ(FormatMoney(-0.001L), "$0.00") << "no negative form for what shows as zero";
  EXPECT_EQ(FormatMoney(999.999L), "$1,000.00");
  EXPECT_EQ(FormatMoney(123456789.5L), "$123,456,789.50");
  EXPECT_EQ(FormatMoney(100), "$100.00");

  // Every negative form of the table, on the same amount.
  const std::vector<const char*> Negative = {
      "($1.5)", "-$1.5",  "$-1.5",  "$1.5-",  "(1.5$)", "-1.5$",  "1.5-$",   "1.5$-",
      "-1.5 $", "-$ 1.5", "1.5 $-", "$ 1.5-", "$ -1.5", "1.5- $", "($ 1.5)", "(1.5 $)"};
  // With one decimal every form shows 1.5. The position in Negative is the NegCurrFormat value
  // under test.
  Fake.Settings.CurrencyDecimals = 1;
  for (int Form = 0; Form < 16; ++Form) {
    Fake.Settings.NegCurrFormat = Form;
    EXPECT_EQ(FormatMoney(-1.5L), Negative[static_cast<size_t>(Form)]) << "form " << Form;
  }
  const std::vector<const char*> Positive = {"$1.5", "1.5$", "$ 1.5", "1.5 $"};
  // CurrencyFormat 0 to 3 selects the symbol before or after the amount, with or without a space.
  for (int Form = 0; Form < 4; ++Form) {
    Fake.Settings.CurrencyFormat = Form;
    EXPECT_EQ(FormatMoney(1.5L), Positive[static_cast<size_t>(Form)]) << "form " << Form;
  }

  // A European format: symbol after, comma decimals, point thousands, no decimals.
  Fake.Settings = TRegionalSettings{};
  Fake.Settings.DecimalSeparator = ',';
  Fake.Settings.ThousandSeparator = '.';
  Fake.Settings.CurrencyString = "EUR";
  Fake.Settings.CurrencyFormat = 3;
  Fake.Settings.NegCurrFormat = 8;
  EXPECT_EQ(FormatMoney(1234567.891L), "1.234.567,89 EUR");
  EXPECT_EQ(FormatMoney(-12.5L), "-12,50 EUR");
  // With no decimals, 1234.5 is a tie between 1234 and 1235 and goes to the even 1234.
  Fake.Settings.CurrencyDecimals = 0;
  EXPECT_EQ(FormatMoney(1234.5L), "1.234 EUR") << "halves to even";
}

}  // namespace
