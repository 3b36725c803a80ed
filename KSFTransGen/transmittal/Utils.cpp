/*
 * Holds the program-wide globals (error list, program folder, screen DPI, date formats), the error
 * message list and the number and text formatting helpers. FixedDigits turns a value into unsigned
 * fixed-point digits plus a sign flag. GroupedDigits adds the regional separators, and
 * FormatNumber, FormatMoney and FormatFixed place the sign around the result. UtilsInitialization
 * must run before ErrorList is used; UtilsFinalization deletes it and clears AppDir.
 */
#include "Utils.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "TextParse.h"
#include "ValidationLimits.h"

TError* ErrorList = nullptr;
std::string AppDir;
int32_t ScreenDPI = 0;
std::string ShortDateFormat;
std::string LongDateFormat;

// ---------------------------------------------------------------- TError

void TError::Clear() { Messages.clear(); }

void TError::Add(const std::string& Message) { Messages.push_back(Message); }

bool TError::IsEmpty() const { return Messages.empty(); }

void TError::Show() { Env().ShowMessages(Messages); }

// ---------------------------------------------------------------- numbers

namespace {

// Fixed-point digits of Value (no sign) with a '.' point, exactly rounded, halves
// of exactly representable values to even. Negative is set when the rounded value
// is not zero, so that -0.001 never shows as "-0.00".
std::string FixedDigits(long double Value, int Decimals, bool& Negative) {
  // Decimals is clamped to 0..30, so the 5000-byte buffer can hold the largest long double with
  // every allowed decimal.
  if (Decimals < 0) Decimals = 0;
  if (Decimals > 30) Decimals = 30;
  Negative = false;
  // NaN and infinity come back as marks. Negative is set only for negative infinity, so
  // FormatNumber shows "-INF".
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) {
    Negative = Value < 0;
    return "INF";
  }
  // signbit catches -0.0 as well, but the sign is only shown once a nonzero digit survives
  // rounding.
  bool Minus = std::signbit(Value);
  long double Magnitude = std::fabs(Value);
  // A long double reaches 4933 integer digits.
  char Text[5000];
  std::to_chars_result Result;
  double AsDouble = static_cast<double>(Magnitude);
  // Both overloads give the exact digits of the same value; the double one is used whenever the
  // magnitude converts to double without loss.
  if (static_cast<long double>(AsDouble) == Magnitude)
    Result = std::to_chars(Text, Text + sizeof Text, AsDouble, std::chars_format::fixed, Decimals);
  else
    Result = std::to_chars(Text, Text + sizeof Text, Magnitude, std::chars_format::fixed, Decimals);
  if (Result.ec != std::errc()) return "INF";
  std::string Digits(Text, Result.ptr);
  // -1.5 with 2 decimals gives "1.50" and sets Negative; -0.001 gives "0.00", which has no digit
  // 1..9, so Negative stays false.
  if (Minus)
    for (char C : Digits)
      if (C >= '1' && C <= '9') {
        Negative = true;
        break;
      }
  return Digits;
}

}  // namespace

int32_t Min(int32_t A, int32_t B) { return A < B ? A : B; }

bool FloatEquals(long double A, long double B) {
  long double D = A - B;
  // Both comparisons are strict, so a difference of exactly AmountTolerance makes FloatEquals and
  // FloatDiffers both false.
  return -AmountTolerance < D && D < AmountTolerance;
}

bool FloatDiffers(long double A, long double B) {
  long double D = A - B;
  return D < -AmountTolerance || D > AmountTolerance;
}

double RoundToFactor(double Value, long double Factor) {
  // The negated test also returns Value unchanged for a NaN Factor.
  if (!(Factor >= 10 && Factor <= 100000000)) return Value;
  long double Product = static_cast<long double>(Value) * Factor;
  // Beyond 2^63 every extended value is already whole: nothing to round.
  if (!(std::fabs(Product) < 9223372036854775808.0L)) return Value;
  // 0.125 with Factor 100 gives 12.5; rintl rounds that to 12 under the default rounding mode,
  // giving 0.12.
  return static_cast<double>(std::rintl(Product) / Factor);
}

bool ContainsNoDigit(const std::string& Text) {
  for (char C : Text)
    if (C >= '0' && C <= '9') return false;
  return true;
}

std::string MonthName(int Month) {
  static const char* const Names[12] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  if (Month < 1 || Month > 12) return {};
  return Names[Month - 1];
}

std::string FormatAmount(const std::string& Text) {
  double Value = 0;
  // Text that does not parse as a number is returned trimmed but otherwise as typed.
  if (!TryStrToFloat(Text, Value)) {
    Beep();
    return Trim(Text);
  }
  return Trim(FormatFixed(Value, 2));
}

bool IsValidYear(const std::string& Text) {
  if (Text.empty()) return false;
  int Year = CurrentYear();
  int32_t N = 0;
  if (!TryStrToInt(Text, N)) return false;
  return Year - DateWindowYears <= N && N <= Year + DateWindowYears;
}

std::string FormatSSN(const std::string& Text) {
  // Only the length is checked; the characters are not.
  if (Text.size() != 9) return Text;
  return Text.substr(0, 3) + "-" + Text.substr(3, 2) + "-" + Text.substr(5, 4);
}

std::string Trim(const std::string& Text) {
  size_t B = 0, E = Text.size();
  while (B < E && static_cast<unsigned char>(Text[B]) <= 32) ++B;
  while (E > B && static_cast<unsigned char>(Text[E - 1]) <= 32) --E;
  return Text.substr(B, E - B);
}

std::string UpperCase(const std::string& Text) {
  std::string Result = Text;
  for (char& C : Result)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Result;
}

namespace {

// Fixed-point digits (FixedDigits) with the whole part grouped in threes and
// the regional separators put in.
std::string GroupedDigits(const std::string& Digits) {
  const TRegionalSettings& R = Env().Regional();
  size_t Point = Digits.find('.');
  std::string Whole = Digits.substr(0, Point);
  std::string Number;
  Number.reserve(Digits.size() + Digits.size() / 3 + 1);
  // "NAN" and "INF" fail this test and get no separators. For "1234567.89", Whole has 7
  // characters; (7-i)%3 is 0 at i=1 and i=4, giving "1,234,567" and then the decimal part.
  bool Numeric = !Whole.empty() && Whole[0] >= '0' && Whole[0] <= '9';
  for (size_t i = 0; i < Whole.size(); ++i) {
    if (Numeric && i > 0 && (Whole.size() - i) % 3 == 0) Number += R.ThousandSeparator;
    Number += Whole[i];
  }
  if (Point != std::string::npos) {
    Number += R.DecimalSeparator;
    Number.append(Digits, Point + 1, std::string::npos);
  }
  return Number;
}

}  // namespace

std::string FormatNumber(long double Value, int Decimals) {
  bool Negative = false;
  const std::string Number = GroupedDigits(FixedDigits(Value, Decimals, Negative));
  std::string Signed = Negative ? "-" : "";
  return Signed.append(Number);
}

std::string FormatMoney(long double Value) {
  const TRegionalSettings& R = Env().Regional();
  bool Negative = false;
  const std::string Number = GroupedDigits(FixedDigits(Value, R.CurrencyDecimals, Negative));
  const std::string& C = R.CurrencyString;
  // CurrencyFormat 1..3 put the symbol after the number or add a space; any other value puts the
  // symbol directly before it.
  if (!Negative) {
    switch (R.CurrencyFormat) {
      case 1:
        return Number + C;
      case 2:
        return C + " " + Number;
      case 3:
        return Number + " " + C;
      default:
        return C + Number;
    }
  }
  // Negative formats 1..15 are listed; any other value, 0 included, gives "(" + symbol + number +
  // ")".
  switch (R.NegCurrFormat) {
    case 1:
      return "-" + C + Number;
    case 2:
      return C + "-" + Number;
    case 3:
      return C + Number + "-";
    case 4:
      return "(" + Number + C + ")";
    case 5:
      return "-" + Number + C;
    case 6:
      return Number + "-" + C;
    case 7:
      return Number + C + "-";
    case 8:
      return "-" + Number + " " + C;
    case 9:
      return "-" + C + " " + Number;
    case 10:
      return Number + " " + C + "-";
    case 11:
      return C + " " + Number + "-";
    case 12:
      return C + " -" + Number;
    case 13:
      return Number + "- " + C;
    case 14:
      return "(" + C + " " + Number + ")";
    case 15:
      return "(" + Number + " " + C + ")";
    default:
      return "(" + C + Number + ")";
  }
}

std::string FormatFixed(long double Value, int Decimals, int Width) {
  bool Negative = false;
  std::string Digits = FixedDigits(Value, Decimals, Negative);
  char Separator = Env().Regional().DecimalSeparator;
  if (Separator != '.')
    for (char& C : Digits)
      if (C == '.') C = Separator;
  // The sign goes on before padding, so the spaces come before it: -1.5 with Width 7 gives "
  // -1.50".
  if (Negative) Digits.insert(Digits.begin(), '-');
  if (Width > 1000) Width = 1000;
  if (static_cast<int>(Digits.size()) < Width)
    Digits.insert(0, static_cast<size_t>(Width) - Digits.size(), ' ');
  return Digits;
}

// ---------------------------------------------------------------- start-up

void UtilsInitialization() {
  // The guard makes a repeated initialization keep the existing list.
  if (ErrorList == nullptr) ErrorList = new TError;
  ShortDateFormat = "mm/dd/yyyy";
  LongDateFormat = "mm/dd/yyyy hh:nn:ss AM/PM";
}

void UtilsFinalization() {
  // Deleting null is allowed, so finalization may run more than once.
  delete ErrorList;
  ErrorList = nullptr;
  AppDir.clear();
}
