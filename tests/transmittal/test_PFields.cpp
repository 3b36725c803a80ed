// Field descriptors: the stored date digits and the date window, and the three field
// kinds read and written in place on a record line whose neighbouring columns must
// survive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Errors.h"
#include "FakeEnv.h"
#include "PFields.h"
#include "Utils.h"

namespace {

// A record line of '*' with the field under test somewhere in the middle, so that
// a write beyond the field's columns shows in the neighbours.
class FieldTest : public testing::Test {
 protected:
  // Start is the field's first column counted from 1, so the helpers below subtract 1 to index the
  // string: a field at Start 5 begins at Line[4].
  static constexpr int32_t Start = 5;
  TFakeEnv Fake;
  // Every helper assumes this 40-character line of '*', so a field must end inside it and anything
  // a setter writes past its columns shows as a changed star.
  std::string Line = std::string(40, '*');

  // Fields read and write straight through this pointer into Line, so Columns and Outside see a
  // setter's work with no copy in between.
  char* Buf() { return Line.data(); }
  // The field's columns of the line, and everything outside them.
  std::string Columns(const TField& F) const { return Line.substr(F.Start - 1, F.Length); }
  // Outside joins the columns before and after the field. Comparing it with Untouched shows that a
  // setter wrote nowhere but its own columns.
  std::string Outside(const TField& F) const {
    return Line.substr(0, F.Start - 1) + Line.substr(F.Start - 1 + F.Length);
  }
  // Put skips the field's setters and plants Raw padded with blanks, or cut, to exactly the
  // field's length. That lets a test set up contents no setter would write, such as tabs, short
  // dates or bad digits.
  void Put(const TField& F, const std::string& Raw) {
    std::string Padded = Raw;
    Padded.resize(static_cast<size_t>(F.Length), ' ');
    Line.replace(F.Start - 1, F.Length, Padded);
  }
  // This matches Outside only while nothing but the field has been written, since it is just 40
  // minus the length in stars.
  std::string Untouched(const TField& F) const { return std::string(40 - F.Length, '*'); }
};

// ------------------------------------------------------------------ stored dates

TEST(Calendar, DateToStrAndCurrentYearAndRange) {
  TFakeEnv Fake;
  // The fake clock is set with a fraction of a day, yet Date() below equals the whole day, so the
  // time part is dropped.
  Fake.SetToday(2004, 9, 15, 0.99);
  EXPECT_EQ(DateToStr(EncodeDate(2004, 9, 5)), "09/05/2004");
  // DateToStr prints only the day: half a day later gives the same text.
  EXPECT_EQ(DateToStr(EncodeDate(2004, 9, 5) + 0.5), "09/05/2004");
  EXPECT_EQ(CurrentYear(), 2004);
  TDateTime Today = EncodeDate(2004, 9, 15);
  EXPECT_EQ(Date(), Today);
  // The window reaches exactly 38325 days on each side of today, both ends included. One day more
  // either way is out, and the no-date value is never in range.
  EXPECT_TRUE(IsDateInRange(Today - 38325));
  EXPECT_TRUE(IsDateInRange(Today + 38325));
  EXPECT_FALSE(IsDateInRange(Today - 38326));
  EXPECT_FALSE(IsDateInRange(Today + 38326));
  EXPECT_FALSE(IsDateInRange(NoDateValue));
}

// Digits come as month, day, year. A year under 1000 is padded with a blank, not a zero, which
// gives "0101 999".
TEST(Calendar, MakeDateDigits) {
  EXPECT_EQ(MakeDateDigits(2004, 2, 3), "02032004");
  EXPECT_EQ(MakeDateDigits(1990, 12, 31), "12311990");
  EXPECT_EQ(MakeDateDigits(999, 1, 1), "0101 999");
}

// ------------------------------------------------------------------ text field

TEST_F(FieldTest, TextFieldStoresLeftJustifiedAndReadsTrimmed) {
  TStringField F("LastName", Start, 6);
  F.SetAsString(Buf(), "  Al");
  EXPECT_EQ(Columns(F), "  Al  ") << "leading blanks are stored; only reading trims";
  EXPECT_EQ(F.GetAsString(Buf()), "Al");
  // A value longer than the field is cut at the width: "Montgomery" keeps its first six
  // characters.
  F.SetAsString(Buf(), "Montgomery");
  EXPECT_EQ(Columns(F), "Montgo");
  EXPECT_EQ(Outside(F), Untouched(F));
  // On read, a tab and byte 1 trim like blanks, leaving only "x".
  Put(F, "\t x\x01");
  EXPECT_EQ(F.GetAsString(Buf()), "x") << "control characters trim like blanks";
  Put(F, "\xE9t\xE9");
  EXPECT_EQ(F.GetAsString(Buf()), "\xE9t\xE9") << "bytes above 127 are text, not blanks";
  F.Clear(Buf());
  EXPECT_EQ(Columns(F), "      ");
  EXPECT_TRUE(F.IsBlank(Buf()));
  EXPECT_EQ(F.GetAsString(Buf()), "");
  Put(F, "\t");
  EXPECT_FALSE(F.IsBlank(Buf())) << "blank means every column is a space";
  EXPECT_EQ(Outside(F), Untouched(F));
}

TEST_F(FieldTest, TextFieldNumericConversions) {
  TStringField F("Text", Start, 12);
  Put(F, " 42 ");
  EXPECT_EQ(F.GetAsInteger(Buf()), 42);
  EXPECT_EQ(F.GetAsFloat(Buf()), 42);
  Put(F, "12.5");
  // The integer read refuses a decimal point and gives 0, while the float read of the same columns
  // gives 12.5.
  EXPECT_EQ(F.GetAsInteger(Buf()), 0);
  EXPECT_EQ(F.GetAsFloat(Buf()), 12.5);
  Put(F, "abc");
  EXPECT_EQ(F.GetAsFloat(Buf()), 0);
  // Text that is no number reads as 0 both as a float and as a date.
  EXPECT_EQ(F.GetAsDateTime(Buf()), 0);
  F.SetAsInteger(Buf(), -17);
  EXPECT_EQ(Columns(F), "-17         ");
  F.SetAsFloat(Buf(), 0.1);
  EXPECT_EQ(F.GetAsString(Buf()), "0.1");
  F.SetAsFloat(Buf(), 1.5e-7);
  // Very small and very large values print in exponent form with a capital E and no padding in the
  // exponent: 1.5e-7 gives "1.5E-7" and 1e20 gives "1E20".
  EXPECT_EQ(F.GetAsString(Buf()), "1.5E-7");
  F.SetAsFloat(Buf(), 1e20);
  EXPECT_EQ(F.GetAsString(Buf()), "1E20");
  F.SetAsFloat(Buf(), 123456789012.5);
  EXPECT_EQ(Columns(F), "123456789012") << "cut to the width like any text";
  F.SetAsDateTime(Buf(), EncodeDate(2004, 2, 3));
  EXPECT_EQ(F.GetAsString(Buf()), "02/03/2004");
  EXPECT_EQ(F.GetAsDateTime(Buf()), EncodeDate(2004, 2, 3));
  EXPECT_EQ(Outside(F), Untouched(F));

  // A 30-column field is needed to show the time part: 0.75 of a day is printed as "06:00:00 PM"
  // after the date, which would not fit in 12 columns.
  TStringField Wide("Text", 1, 30);
  std::string Line30(30, ' ');
  Wide.SetAsDateTime(Line30.data(), EncodeDate(2004, 2, 3) + 0.75);
  EXPECT_EQ(Wide.GetAsString(Line30.data()), "02/03/2004 06:00:00 PM");
  EXPECT_DOUBLE_EQ(Wide.GetAsDateTime(Line30.data()), EncodeDate(2004, 2, 3) + 0.75);
}

TEST_F(FieldTest, TextCompareUpperCasesOnlyAsciiLettersAndSortsPrefixFirst) {
  TStringField F("LastName", Start, 8);
  std::string Other(40, '*');
  struct Case {
    const char* A;
    const char* B;
    int Result;
  };
  // Trailing blanks are ignored and ASCII letters are upper-cased: "smith" equals "SMITH ". A
  // prefix sorts first ("Smit" before "Smith"), and leading blanks drop ("  ab" equals "AB"). "["
  // beats "a" only because 'a' becomes 'A' first. Byte 0xE9 sorts above 'z' and above 0xC9, so
  // high bytes compare as unsigned and are not folded.
  const std::vector<Case> Cases = {
      {"smith", "SMITH ", 0}, {"Smith", "Smyth", -1}, {"Smyth", "Smith", 1},
      {"Smit", "Smith", -1},  {"", "A", -1},          {"  ab", "AB", 0},
      {"\xE9", "z", 1},       {"\xE9", "\xC9", 1},    {"[", "a", 1},
  };
  // Each case builds two lines that differ only in the field. A is planted and saved, B is planted
  // and kept, then Line goes back to A.
  for (const Case& C : Cases) {
    Put(F, C.A);
    std::string Saved = Line;
    Put(F, C.B);
    std::string B = Line;
    Line = Saved;
    EXPECT_EQ(F.Compare(Line.data(), B.data()), C.Result) << C.A << " vs " << C.B;
  }
}

TEST_F(FieldTest, CharacterSetChecksWorkOnTheRawColumns) {
  struct Case {
    const char* Text;
    bool Alpha;
    bool AlphaNum;
  };
  // Apostrophe, hyphen, blank and period may join letters in alpha text. Digits, '#', '&', ',' and
  // '/' pass only the alphanumeric check. Empty text, a lone "." or "#", a plus sign, a tab and a
  // byte above 127 pass neither.
  const std::vector<Case> Cases = {
      {"O'Neil-Smith Jr.", true, true},
      {"", false, false},
      {"A1", false, true},
      {".", false, false},
      {"12 Main St. #4", false, true},
      {"#", false, false},
      {"a+b", false, false},
      {"R&D, 1/2", false, true},
      {"Jos\xE9", false, false},
      {"a\tb", false, false},
  };
  TStringField F("Text", Start, 16);
  for (const Case& C : Cases) {
    Put(F, C.Text);
    EXPECT_EQ(F.IsAlphaText(Buf()), C.Alpha) << '"' << C.Text << '"';
    EXPECT_EQ(F.IsAlphaNumText(Buf()), C.AlphaNum) << '"' << C.Text << '"';
  }
  // Line[Start] is the field's second column, which still holds the tab from the last case; a NUL
  // byte put there fails the check.
  Line[Start] = '\0';
  EXPECT_FALSE(F.IsAlphaNumText(Buf())) << "a NUL byte is not one of the allowed marks";
}

TEST_F(FieldTest, IsIntegerTakesTheColumnsAsTheyStand) {
  TStringField F("Zip", Start, 3);
  struct Case {
    const char* Raw;
    bool Ok;
  };
  // Columns are taken as they stand: a leading blank is accepted but a trailing one is not, all
  // blanks fail, a minus sign passes and a decimal point fails.
  for (const Case& C : std::vector<Case>{{"12 ", false},
                                         {" 12", true},
                                         {"   ", false},
                                         {"123", true},
                                         {"-12", true},
                                         {"1.2", false}}) {
    Put(F, C.Raw);
    EXPECT_EQ(F.IsInteger(Buf()), C.Ok) << '"' << C.Raw << '"';
  }
}

TEST_F(FieldTest, WriteIntegerTextNeverPassesTheLastColumn) {
  TStringField F("Count", Start, 4);
  F.WriteIntegerText(Buf(), 12);
  EXPECT_EQ(Columns(F), "12  ");
  // Written text is cut, not refused or rounded: -123456 in four columns keeps "-123".
  F.WriteIntegerText(Buf(), -123456);
  EXPECT_EQ(Columns(F), "-123");
  EXPECT_EQ(Outside(F), Untouched(F));
}

// ------------------------------------------------------------------ date field

TEST_F(FieldTest, DateFieldReadsStoredDates) {
  TStdDateField F("BirthDate", Start, 8);
  struct Case {
    const char* Raw;
    const char* Text;
    double Value;  // 0: the no-date value
  };
  // Text is the three raw parts joined with slashes, blanks trimmed from each ("1 " gives "1"). It
  // is built only when eight characters remain after trimming; " 1151990" trims to seven and gives
  // "". "01011800" reads as the no-date value, and 02/30 or month 13 read as the no-date value
  // too.
  const std::vector<Case> Cases = {
      {"01151990", "01/15/1990", EncodeDate(1990, 1, 15)},
      {"01011800", "01/01/1800", NoDateValue},
      {"", "", 0},
      {"02302004", "02/30/2004", 0},
      {"0115199", "", 0},  // short
      {"0101 999", "01/01/999", EncodeDate(999, 1, 1)},
      {"1 151990", "1/15/1990", 0},  // a part with a blank after its digits fails
      {" 1151990", "", 0},           // trimmed to seven characters
      {"ab151990", "ab/15/1990", 0},
      {"13012004", "13/01/2004", 0},
  };
  for (const Case& C : Cases) {
    Put(F, C.Raw);
    EXPECT_EQ(F.GetAsString(Buf()), C.Text) << '"' << C.Raw << '"';
    // A case value of 0 stands for the no-date value, since that value cannot be written in the
    // case list as a constant.
    double Expected = C.Value == 0 ? NoDateValue : C.Value;
    EXPECT_EQ(F.GetAsDateTime(Buf()), Expected) << '"' << C.Raw << '"';
    EXPECT_EQ(F.GetAsFloat(Buf()), Expected);
    // The integer read truncates the day number read as a float.
    EXPECT_EQ(F.GetAsInteger(Buf()), static_cast<int32_t>(Expected));
  }
}

TEST_F(FieldTest, DateFieldStoresParsedTextOrTheNoDateValue) {
  TStdDateField F("BirthDate", Start, 8);
  struct Case {
    const char* Text;
    const char* Stored;
  };
  // A parsed date stores MMDDYYYY, and short forms such as "2/3/04" and "2/3" store 02032004 here.
  // "13/45/2004" and a date with trailing text store the no-date digits, while empty text, "abc"
  // and the blank edit form store blanks. A year under 1000 keeps its blank pad.
  const std::vector<Case> Cases = {
      {"01/15/1990", "01151990"},
      {"13/45/2004", "01011800"},
      {"2/3/04", "02032004"},
      {"2/3", "02032004"},
      {"01/15/1990 x", "01011800"},
      {"  /  /    ", "        "},  // an empty date edit clears the date
      {"", "        "},
      {"abc", "        "},
      {"1/1/999", "0101 999"},
  };
  for (const Case& C : Cases) {
    // Planting x's first shows that each case rewrites all eight columns.
    Put(F, "xxxxxxxx");
    F.SetAsString(Buf(), C.Text);
    EXPECT_EQ(Columns(F), C.Stored) << '"' << C.Text << '"';
    EXPECT_EQ(Outside(F), Untouched(F));
  }
}

TEST_F(FieldTest, DateFieldStoresDayNumbersAndKeepsOutOfCalendarValuesInside) {
  TStdDateField F("BirthDate", Start, 8);
  // Day number 0 is stored as 12301899 and day 2 as 01011900, and the time part of a day number is
  // dropped before storing.
  F.SetAsDateTime(Buf(), 0);
  EXPECT_EQ(Columns(F), "12301899");
  F.SetAsDateTime(Buf(), EncodeDate(2004, 9, 15) + 0.9);
  EXPECT_EQ(Columns(F), "09152004") << "only the date part is kept";
  F.SetAsInteger(Buf(), 2);
  EXPECT_EQ(Columns(F), "01011900");
  F.SetAsFloat(Buf(), NoDateValue);
  EXPECT_EQ(Columns(F), "01011800");
  // Years past 9999 would need a fifth year digit: stored as unreadable instead.
  for (double V : {2958466.0, 1e12, -1e9, std::nan(""), std::numeric_limits<double>::infinity()}) {
    F.SetAsDateTime(Buf(), V);
    EXPECT_EQ(Columns(F), "01011800") << V;
    EXPECT_EQ(Outside(F), Untouched(F));
  }
}

TEST_F(FieldTest, DateValidationNeedsARealDateWithinTheRange) {
  TFakeEnv Local;  // today 2004-09-15
  TStdDateField F("BirthDate", Start, 8);
  struct Case {
    const char* Raw;
    bool Valid;
  };
  // Real calendar dates inside the window pass: 12311899 is in while 09151899 and 01152110 are
  // out. The no-date digits 01011800 fail, and so do an empty field, February 30, a trailing blank
  // and a slash among the digits.
  for (const Case& C : std::vector<Case>{{"01151990", true},
                                         {"", false},
                                         {"02302004", false},
                                         {"01011800", false},
                                         {"09151899", false},
                                         {"12311899", true},
                                         {"0115199 ", false},
                                         {"1/151990", false},
                                         {"01152110", false}}) {
    Put(F, C.Raw);
    EXPECT_EQ(F.IsValidDate(Buf()), C.Valid) << '"' << C.Raw << '"';
  }
  // A seven-column date field cannot hold eight digits, so even plausible digits fail.
  TStdDateField Narrow("X", Start, 7);
  Put(Narrow, "0115199");
  EXPECT_FALSE(Narrow.IsValidDate(Buf()));
}

TEST_F(FieldTest, DateCompareSortsBlankDatesFirst) {
  TStdDateField F("BirthDate", Start, 8);
  Put(F, "01151990");
  std::string A = Line;
  Put(F, "");
  std::string Blank = Line;
  Put(F, "02302004");
  std::string Invalid = Line;
  // A blank date sorts before a real one. Blank and 02/30 compare equal, since both read as the
  // no-date value.
  EXPECT_EQ(F.Compare(Blank.data(), A.data()), -1);
  EXPECT_EQ(F.Compare(A.data(), Blank.data()), 1);
  EXPECT_EQ(F.Compare(Blank.data(), Invalid.data()), 0);
  EXPECT_EQ(F.Compare(A.data(), A.data()), 0);
}

// ------------------------------------------------------------------ number field

TEST_F(FieldTest, NumberFieldReadsScaledIntegers) {
  // The arguments are name, scale, first column and length. The stored integer is divided by the
  // scale, so "-1234" at scale 100 reads -12.34.
  TDoubleField F("SalaryPensionAmount", 100, Start, 11);
  struct Case {
    const char* Raw;
    double Value;
    const char* Text;
  };
  // The text is right-aligned in ten characters with two decimals and grows, not cut, when wider:
  // "-21474836.48" takes eleven. A decimal point or letters read as 0, and both 32-bit integer
  // limits read exactly.
  const std::vector<Case> Cases = {
      {"", 0, "      0.00"},
      {"-1234", -12.34, "    -12.34"},
      {"12.34", 0, "      0.00"},  // a decimal point is no integer
      {"  1250", 12.5, "     12.50"},
      {"2147483647", 21474836.47, "21474836.47"},
      {"-2147483648", -21474836.48, "-21474836.48"},
      {"3", 0.03, "      0.03"},
      {"abc", 0, "      0.00"},
  };
  for (const Case& C : Cases) {
    Put(F, C.Raw);
    EXPECT_EQ(F.GetAsFloat(Buf()), C.Value) << '"' << C.Raw << '"';
    EXPECT_EQ(F.GetAsString(Buf()), C.Text) << '"' << C.Raw << '"';
  }
  Put(F, "-1299");
  // The integer read truncates -12.99 toward zero, while the date read returns the unrounded
  // value.
  EXPECT_EQ(F.GetAsInteger(Buf()), -12) << "truncated toward zero";
  EXPECT_EQ(F.GetAsDateTime(Buf()), -12.99);
}

TEST_F(FieldTest, NumberFieldTextIsTheReadValueWithTwoDecimalsAtEveryScale) {
  // Scale 7 is no power of ten, yet the text still matches the read value printed with two
  // decimals in ten characters.
  for (int32_t Scale : {1, 10, 100, 1000, 7}) {
    TDoubleField F("Amount", Scale, Start, 11);
    for (const char* Raw :
         {"", "0", "5", "-5", "99", "-100", "123456", "-2147483648", "2147483647", "x"}) {
      Put(F, Raw);
      EXPECT_EQ(F.GetAsString(Buf()), FormatFixed(F.GetAsFloat(Buf()), 2, 10))
          << '"' << Raw << "\" at scale " << Scale;
    }
  }
  TDoubleField Count("TotalRecCount", 1, Start, 11);
  Put(Count, "-2147483648");
  // At scale 1 the two decimals stay, and the text grows to fourteen characters.
  EXPECT_EQ(Count.GetAsString(Buf()), "-2147483648.00");
}

TEST_F(FieldTest, NumberFieldShowsTheRegionalDecimalSeparator) {
  // The regional separator is used both to print and to parse: "12,5" stores 1250.
  Fake.Settings.DecimalSeparator = ',';
  TDoubleField F("SalaryPensionAmount", 100, Start, 11);
  Put(F, "-1234");
  EXPECT_EQ(F.GetAsString(Buf()), "    -12,34");
  F.SetAsString(Buf(), "12,5");
  EXPECT_EQ(Columns(F), "1250       ");
}

TEST_F(FieldTest, NumberFieldStoresRoundedHalvesToEven) {
  struct Case {
    int32_t Scale;
    double Value;
    const char* Stored;
  };
  // The scaled value is rounded half to even: 0.125 times 100 is 12.5 and stores 12, 0.375 stores
  // 38, and 2.5 and -2.5 at scale 1 store 2 and -2. Cases at 2.675, 0.005 and 0.015 round by the
  // double actually held. -0.001 stores "0" with no sign.
  const std::vector<Case> Cases = {
      {100, -12.34, "-1234      "},
      {1, 3, "3          "},
      {100, 0.125, "12         "},
      {100, 0.375, "38         "},
      {100, 2.675, "267        "},  // the nearest double lies just below 2.675
      {100, 1.005, "100        "},
      {100, 0.005, "1          "},  // 0.00500000000000000010: just above the half
      {100, 0.015, "1          "},  // 0.01499999...
      {100, 21474836.47, "2147483647 "},
      {100, -21474836.48, "-2147483648"},
      {1, 2.5, "2          "},
      {1, -2.5, "-2         "},
      {100, -0.001, "0          "},
      {100, 0.1 + 0.2, "30         "},
  };
  for (const Case& C : Cases) {
    // A fresh field for each case. The Outside check shows that a value of eleven characters stays
    // within the field.
    TDoubleField F("Amount", C.Scale, Start, 11);
    F.SetAsFloat(Buf(), C.Value);
    EXPECT_EQ(Columns(F), C.Stored) << C.Value << " at scale " << C.Scale;
    EXPECT_EQ(Outside(F), Untouched(F));
  }
}

TEST_F(FieldTest, NumberFieldRefusesValuesItCannotHoldAndLeavesTheLineAlone) {
  struct Case {
    int32_t Scale;
    int32_t Length;
    double Value;
    const char* Message;
  };
  // At scale 100, 1000.00 would need the six digits 100000 in five columns, and -100.00 would need
  // the six characters -10000. 21474836.48 scales past the 32-bit maximum. NaN, infinities and
  // 1e300 are refused. The message prints the value with the field's two decimals at scale 100,
  // and plainly at scale 1.
  const std::vector<Case> Cases = {
      {100, 5, 1000.00, "Value 1000.00 does not fit field SalaryEarnableUnitsWorked"},
      {100, 5, -100.00, "Value -100.00 does not fit field SalaryEarnableUnitsWorked"},
      {100, 11, 21474836.48, "Value 21474836.48 does not fit field SalaryEarnableUnitsWorked"},
      {100, 11, -21474836.49, "Value -21474836.49 does not fit field SalaryEarnableUnitsWorked"},
      {1, 11, 3e9, "Value 3000000000 does not fit field SalaryEarnableUnitsWorked"},
      {100, 11, std::nan(""), "Value NAN does not fit field SalaryEarnableUnitsWorked"},
      {100, 11, -std::numeric_limits<double>::infinity(),
       "Value -INF does not fit field SalaryEarnableUnitsWorked"},
      {100, 11, 1e300, "Value 1E300 does not fit field SalaryEarnableUnitsWorked"},
  };
  for (const Case& C : Cases) {
    TDoubleField F("SalaryEarnableUnitsWorked", C.Scale, Start, C.Length);
    Put(F, "77");
    // The whole line is saved after "77" is planted, so a refusal must leave the field's old
    // contents as well as its neighbours.
    const std::string Before = Line;
    try {
      F.SetAsFloat(Buf(), C.Value);
      ADD_FAILURE() << C.Value << " was stored as " << Columns(F);
    } catch (const Exception& E) {
      EXPECT_STREQ(E.what(), C.Message);
    }
    EXPECT_EQ(Line, Before) << "the field and its neighbours stay as they were";
  }
  // The largest values that do fit a five-column field.
  Line = std::string(40, '*');
  TDoubleField F("SalaryEarnableUnitsWorked", 100, Start, 5);
  F.SetAsFloat(Buf(), 999.99);
  // 99999 fills all five columns, and -9999 is the most a sign leaves room for.
  EXPECT_EQ(Columns(F), "99999");
  F.SetAsFloat(Buf(), -99.99);
  EXPECT_EQ(Columns(F), "-9999");
  EXPECT_EQ(Outside(F), Untouched(F));
}

// What a number field holds comes from its width and scale, and Fits says
// beforehand exactly what SetAsFloat then stores or refuses, rounding included.
TEST_F(FieldTest, NumberFieldTellsWhatItHoldsAsSetAsFloatDecides) {
  struct Case {
    int32_t Scale;
    int32_t Length;
    int32_t Least;
    int32_t Most;
    std::vector<double> Values;  // each tried for Fits against SetAsFloat
  };
  const double NaN = std::nan("");
  // The bounds come from the width and the 32-bit range. Five columns give -9999 to 99999; ten
  // columns give -999999999, a sign and nine digits, and up to INT32_MAX. Each list straddles a
  // limit by rounding: 999.994 stores 99999, but 999.995 rounds past it. In one column, 9.5 rounds
  // to 10 and is refused, while -0.4 rounds to 0 and fits.
  const std::vector<Case> Cases = {
      {100, 5, -9999, 99999, {999.99, 999.994, 999.995, 1000, -99.99, -99.994, -99.995, -100, NaN}},
      {100, 11, INT32_MIN, INT32_MAX, {21474836.47, 21474836.475, 21474836.48, -21474836.48, -21474836.49, 1e300}},
      {1, 11, INT32_MIN, INT32_MAX, {2147483647, 2147483647.5, 2147483648, -2147483648, -2147483649}},
      {100, 10, -999999999, INT32_MAX, {21474836.47, 21474836.48, -9999999.99, -10000000}},
      {1, 1, 0, 9, {9, 9.5, 10, -0.4, -1}},
  };
  for (const Case& C : Cases) {
    TDoubleField F("Amount", C.Scale, Start, C.Length);
    EXPECT_EQ(F.MinStored(), C.Least) << C.Length << " columns";
    EXPECT_EQ(F.MaxStored(), C.Most) << C.Length << " columns";
    // Decimals is 2 at scale 100 and 0 at scale 1.
    EXPECT_EQ(F.Decimals(), C.Scale == 100 ? 2 : 0);
    for (double Value : C.Values) {
      bool Stored = true;
      try {
        F.SetAsFloat(Buf(), Value);
      } catch (const EDoesNotFit& E) {
        Stored = false;
        EXPECT_EQ(E.FieldName, "Amount");
        // NaN never equals itself, so the exception's Value is checked only for other values.
        if (!std::isnan(Value)) {
          EXPECT_EQ(E.Value, Value);
        }
      }
      // Fits must match whether SetAsFloat stored or threw, value by value.
      EXPECT_EQ(F.Fits(Value), Stored) << Value << " in " << C.Length << " columns at scale " << C.Scale;
    }
  }
  TDoubleField FTE("SalaryEarnableUnitsWorked", 100, Start, 5);
  EXPECT_TRUE(FTE.Fits(999.994));
  EXPECT_FALSE(FTE.Fits(999.995));
}

TEST_F(FieldTest, NumberFieldSetAsStringParsesOrLeavesBlank) {
  TDoubleField F("Amount", 100, Start, 11);
  struct Case {
    const char* Text;
    const char* Stored;
  };
  // Surrounding blanks are trimmed and exponent form is accepted ("1e2" stores 10000). Empty text,
  // "abc" and "1,000" under the '.' separator leave the field blank.
  for (const Case& C : std::vector<Case>{{" 12.5 ", "1250       "},
                                         {"", "           "},
                                         {"abc", "           "},
                                         {"1,000", "           "},
                                         {"-0.01", "-1         "},
                                         {"1e2", "10000      "}}) {
    // Planting "77" first shows that a blank result means the field was cleared, not left alone.
    Put(F, "77");
    F.SetAsString(Buf(), C.Text);
    EXPECT_EQ(Columns(F), C.Stored) << '"' << C.Text << '"';
  }
  // A number too wide for the field is refused, not blanked: blank would read as 0.
  TDoubleField Narrow("Amount", 100, Start, 5);
  Put(Narrow, "77");
  const std::string Before = Line;
  // "1000" at scale 100 would need 100000, six digits in five columns.
  EXPECT_THROW(Narrow.SetAsString(Buf(), "1000"), Exception);
  EXPECT_EQ(Line, Before);
}

TEST_F(FieldTest, NumberFieldOtherSettersGoThroughSetAsFloat) {
  TDoubleField F("Count", 1, Start, 6);
  F.SetAsInteger(Buf(), -42);
  EXPECT_EQ(Columns(F), "-42   ");
  // The date setter stores the day number as a number at scale 1.
  F.SetAsDateTime(Buf(), 38245.0);
  EXPECT_EQ(Columns(F), "38245 ");
  // 1234567 needs seven columns in six, so it throws and the earlier 38245 stays.
  EXPECT_THROW(F.SetAsInteger(Buf(), 1234567), Exception);
  EXPECT_EQ(Columns(F), "38245 ");
}

TEST_F(FieldTest, NumberBlankAndCompare) {
  TDoubleField F("Amount", 100, Start, 6);
  // Only blanks and zero digits count as blank, even with a blank between them; a minus sign or a
  // nonzero digit does not.
  for (auto [Raw, Blank] : std::vector<std::pair<const char*, bool>>{
           {"", true}, {"0", true}, {"000 00", true}, {"-0", false}, {"1", false}}) {
    Put(F, Raw);
    EXPECT_EQ(F.IsBlank(Buf()), Blank) << '"' << Raw << '"';
  }
  TDoubleField Fine("Amount", 100000, Start, 11);
  // At scale 100000, 1000001 reads as 10.00001, within 0.0001 of 10, so the two compare equal;
  // 10.01 is greater.
  Put(Fine, "1000001");  // 10.00001
  std::string A = Line;
  Put(Fine, "1000000");
  std::string B = Line;
  EXPECT_EQ(Fine.Compare(A.data(), B.data()), 0) << "equal within 0.0001";
  Put(Fine, "1001000");  // 10.01
  EXPECT_EQ(Fine.Compare(B.data(), Line.data()), -1);
  EXPECT_EQ(Fine.Compare(Line.data(), B.data()), 1);
}

TEST_F(FieldTest, VariantsCarryTheFieldKind) {
  TStringField Text("Text", Start, 10);
  TStdDateField Day("Date", Start, 8);
  TDoubleField Number("Amount", 100, Start, 10);
  TVariant V;
  V.Kind = TVariant::TKind::String;
  V.Str = "1250";
  // A string variant given to a number field is parsed. Reading it back gives a Float variant of
  // 1250, not the scaled digits stored.
  Number.SetAsVariant(Buf(), V);
  EXPECT_EQ(Number.GetAsVariant(Buf()).Kind, TVariant::TKind::Float);
  EXPECT_EQ(Number.GetAsVariant(Buf()).Num, 1250);
  V.Kind = TVariant::TKind::Date;
  V.Num = EncodeDate(2004, 9, 15);
  Day.SetAsVariant(Buf(), V);
  EXPECT_EQ(Columns(Day), "09152004");
  // A date field's variant is of the Date kind and carries the same day number that was set.
  EXPECT_EQ(Day.GetAsVariant(Buf()).Kind, TVariant::TKind::Date);
  EXPECT_EQ(Day.GetAsVariant(Buf()).Num, V.Num);
  V.Kind = TVariant::TKind::String;
  V.Str = "Smith";
  Text.SetAsVariant(Buf(), V);
  EXPECT_EQ(Text.GetAsVariant(Buf()).Str, "Smith");
  // The text field writes "Smith" into its ten columns and no further.
  EXPECT_EQ(Outside(Text), Untouched(Text));
}

}  // namespace
