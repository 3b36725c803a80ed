/*
 * Reads and writes the fixed-width fields of a record held in a caller's character buffer. Each
 * field is a 1-based Start column and a Length. String, MMDDYYYY date and scaled-integer amount
 * fields each read and write their own columns in place. Reads work on trimmed string views and
 * turn unparsable numbers or dates into 0 or the no-date value. Writes blank the whole column
 * first, then copy at most its width, left-justified. An amount is stored as Value times Scale, as
 * an integer, and raises EDoesNotFit instead of writing a number its columns cannot hold.
 */
#include "PFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "TextParse.h"
#include "Utils.h"
#include "ValidationLimits.h"

// The hot operations (reading amounts, blanks and dates of 100,000 members) work on
// the buffer through string views and hand them to the parses as they stand: no
// allocation.

namespace {

// Every control code and the blank (codes 0 to 32) are trimmed, so tabs, CR/LF and NULs at a
// field's ends go with its spaces.
inline bool IsTrimCode(char C) { return static_cast<unsigned char>(C) <= 32; }
inline bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Returns a subview of S, with no copy; an all-blank field gives an empty view.
std::string_view TrimView(std::string_view S) {
  size_t B = 0, E = S.size();
  while (B < E && IsTrimCode(S[B])) ++B;
  while (E > B && IsTrimCode(S[E - 1])) --E;
  return S.substr(B, E - B);
}

// Start is 1-based, hence the -1; a zero or negative Length writes nothing.
void Fill(char* Buffer, const TField& Field, char C) {
  if (Field.Length > 0) std::memset(Buffer + Field.Start - 1, C, static_cast<size_t>(Field.Length));
}

// Copies at most the field's width, left-justified, over a cleared field.
void WriteText(char* Buffer, const TField& Field, std::string_view Text) {
  // Blanking first means a shorter text leaves no tail of the old value; a longer one is cut at
  // the width, e.g. "ABCDEFG" in 5 columns stores "ABCDE".
  Fill(Buffer, Field, ' ');
  size_t N = Text.size();
  if (Field.Length <= 0) return;
  if (N > static_cast<size_t>(Field.Length)) N = static_cast<size_t>(Field.Length);
  std::memcpy(Buffer + Field.Start - 1, Text.data(), N);
}

// The buffer must reach column Start + Length - 1; a non-positive Length gives an empty view.
std::string_view FieldView(const TField& Field, const char* Buffer) {
  return std::string_view(Buffer + Field.Start - 1,
                          Field.Length > 0 ? static_cast<size_t>(Field.Length) : 0);
}

// A stored date; the no-date value when it is blank, short or no calendar date.
TDateTime ReadStoredDate(std::string_view Trimmed) {
  // Only the first eight characters are read, as MM, DD and YYYY: "07041999" is 4 July 1999.
  if (Trimmed.size() < 8) return NoDateValue;
  int32_t Month = 0, Day = 0, Year = 0;
  TDateTime Value = 0;
  if (TryStrToInt(Trimmed.substr(0, 2), Month) && TryStrToInt(Trimmed.substr(2, 2), Day) &&
      TryStrToInt(Trimmed.substr(4, 4), Year) && TryEncodeDate(Year, Month, Day, Value))
    return Value;
  return NoDateValue;
}

void WriteStoredDate(char* Buffer, const TField& Field, TDateTime Value) {
  uint16_t Year = 0, Month = 0, Day = 0;
  // A day number outside the calendar (year 0) cannot be written as MMDDYYYY; it
  // is stored as unreadable rather than as digits that spill beyond the field.
  DecodeDate(Value, Year, Month, Day);
  if (Year == 0) DecodeDate(NoDateValue, Year, Month, Day);
  WriteText(Buffer, Field, MakeDateDigits(Year, Month, Day));
}

// Shortest form with up to 15 significant digits, exponent written as E-5 / E20.
std::string FormatGeneral(double Value) {
  // The 15 significant digits come from to_chars. Trailing zeros are dropped only after a point,
  // so "100" keeps its zeros. The exponent loses its plus sign and its leading zeros: 1e-05
  // becomes "1E-5" and 1e+20 becomes "1E20".
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
  char Text[64];
  auto Result = std::to_chars(Text, Text + sizeof Text, Value, std::chars_format::general, 15);
  std::string Digits(Text, Result.ptr);
  std::string Out;
  size_t E = Digits.find('e');
  std::string Mantissa = Digits.substr(0, E);
  if (Mantissa.find('.') != std::string::npos) {
    while (!Mantissa.empty() && Mantissa.back() == '0') Mantissa.pop_back();
    if (!Mantissa.empty() && Mantissa.back() == '.') Mantissa.pop_back();
  }
  for (char& C : Mantissa)
    if (C == '.') C = Env().Regional().DecimalSeparator;
  Out = Mantissa;
  if (E != std::string::npos) {
    std::string_view Exp(Digits.data() + E + 1, Digits.size() - E - 1);
    Out += 'E';
    if (!Exp.empty() && Exp[0] == '-') Out += '-';
    if (!Exp.empty() && (Exp[0] == '-' || Exp[0] == '+')) Exp.remove_prefix(1);
    while (Exp.size() > 1 && Exp[0] == '0') Exp.remove_prefix(1);
    Out += Exp;
  }
  return Out;
}

std::string FormatDateTimeText(TDateTime Value) {
  std::string Text = DateToStr(Value);
  // A whole day number gives the date alone; fabs keeps the time right for days before the epoch.
  double Fraction = std::fabs(Value - std::trunc(Value));
  if (!(Fraction > 0)) return Text;
  long long Millis = std::llround(Fraction * 86400000.0);
  // A fraction a hair under 1 would round to 24:00:00; capping at the last millisecond keeps it at
  // 11:59:59 PM.
  if (Millis >= 86400000) Millis = 86399999;
  long long Seconds = Millis / 1000;
  int Hour = static_cast<int>(Seconds / 3600), Minute = static_cast<int>(Seconds / 60 % 60),
      Second = static_cast<int>(Seconds % 60);
  char Time[32];
  // 12-hour clock: a fraction of 0.75 is 64,800,000 ms, which is 18:00:00 and prints as "06:00:00
  // PM"; hour 0 prints as 12 AM.
  std::snprintf(Time, sizeof Time, " %02d:%02d:%02d %s", Hour % 12 == 0 ? 12 : Hour % 12, Minute,
                Second, Hour < 12 ? "AM" : "PM");
  return Text + Time;
}

// Any comparison with NaN is false, so a NaN compares as equal to anything.
int Sign(double A, double B) { return A < B ? -1 : (A > B ? 1 : 0); }

}  // namespace

// ---------------------------------------------------------------- stored dates

std::string MakeDateDigits(uint16_t Year, uint16_t Month, uint16_t Day) {
  // Month and day are zero-padded to two digits. The year is right-aligned in four columns with
  // blanks, not zeros. (1999, 7, 4) gives "07041999".
  std::string MonthText = std::to_string(Month), DayText = std::to_string(Day);
  if (Month < 10) MonthText = "0" + MonthText;
  if (Day < 10) DayText = "0" + DayText;
  char Text[32];
  std::snprintf(Text, sizeof Text, "%2s%2s%4u", MonthText.c_str(), DayText.c_str(),
                static_cast<unsigned>(Year));
  return Text;
}

// The window is inclusive: DateWindowDays either side of today.
bool IsDateInRange(TDateTime Value) {
  TDateTime Today = Date();
  return Today - DateWindowDays <= Value && Value <= Today + DateWindowDays;
}

// ---------------------------------------------------------------- TField

TField::TField(const std::string& Name, int32_t Start, int32_t Length)
    : Start(Start), Length(Length), Name(Name) {}

// Raw keeps the padding; Trimmed drops it on both ends.
std::string TField::Raw(const char* Buffer) const { return std::string(FieldView(*this, Buffer)); }

std::string TField::Trimmed(const char* Buffer) const {
  return std::string(TrimView(FieldView(*this, Buffer)));
}

// An int32 takes at most 11 characters, which fits Text. The digits are left-justified in the
// field, cut to its width; SetAsFloat checks the range before it gets here.
void TField::WriteIntegerText(char* Buffer, int32_t Value) const {
  char Text[16];
  auto Result = std::to_chars(Text, Text + sizeof Text, Value);
  WriteText(Buffer, *this, std::string_view(Text, static_cast<size_t>(Result.ptr - Text)));
}

// Letters and the blank, apostrophe, hyphen and period are allowed, and at least one letter is
// needed, so an all-blank field is not alphabetic.
bool TField::IsAlphaText(const char* Buffer) const {
  bool Letter = false;
  for (char C : FieldView(*this, Buffer)) {
    if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'))
      Letter = true;
    else if (C != ' ' && C != '\'' && C != '-' && C != '.')
      return false;
  }
  return Letter;
}

bool TField::IsAlphaNumText(const char* Buffer) const {
  bool LetterOrDigit = false;
  for (char C : FieldView(*this, Buffer)) {
    if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || IsDigit(C))
      LetterOrDigit = true;
    else if (std::strchr(" #&',-./", C) == nullptr || C == '\0')
      return false;
  }
  return LetterOrDigit;
}

// Parses the untrimmed view, unlike the getters.
bool TField::IsInteger(const char* Buffer) const {
  int32_t Value = 0;
  return TryStrToInt(FieldView(*this, Buffer), Value);
}

// Needs exactly 8 columns. It rebuilds the text as MM/DD/YYYY ("07041999" becomes "07/04/1999")
// for TryStrToDate, then requires the date to fall inside the window around today.
bool TField::IsValidDate(const char* Buffer) const {
  if (Length != 8) return false;
  const char* P = Buffer + Start - 1;
  const char Text[10] = {P[0], P[1], '/', P[2], P[3], '/', P[4], P[5], P[6], P[7]};
  TDateTime Value = 0;
  return TryStrToDate(std::string_view(Text, sizeof Text), Value) && IsDateInRange(Value);
}

// ---------------------------------------------------------------- TStringField

std::string TStringField::GetAsString(const char* Buffer) const {
  return std::string(TrimView(FieldView(*this, Buffer)));
}

TDateTime TStringField::GetAsDateTime(const char* Buffer) const {
  // A string field holding no readable date, integer or number reads as 0.
  TDateTime Value = 0;
  return TryStrToDateTime(TrimView(FieldView(*this, Buffer)), Value) ? Value : 0;
}

int32_t TStringField::GetAsInteger(const char* Buffer) const {
  int32_t Value = 0;
  return TryStrToInt(TrimView(FieldView(*this, Buffer)), Value) ? Value : 0;
}

double TStringField::GetAsFloat(const char* Buffer) const {
  double Value = 0;
  return TryStrToFloat(TrimView(FieldView(*this, Buffer)), Value) ? Value : 0;
}

void TStringField::SetAsString(char* Buffer, const std::string& Text) const {
  WriteText(Buffer, *this, Text);
}

void TStringField::SetAsDateTime(char* Buffer, TDateTime Value) const {
  // A day number with a time part is written with its clock time, e.g. "... 06:00:00 PM".
  SetAsString(Buffer, FormatDateTimeText(Value));
}

void TStringField::SetAsInteger(char* Buffer, int32_t Value) const {
  SetAsString(Buffer, std::to_string(Value));
}

void TStringField::SetAsFloat(char* Buffer, double Value) const {
  SetAsString(Buffer, FormatGeneral(Value));
}

TVariant TStringField::GetAsVariant(const char* Buffer) const {
  TVariant Value;
  Value.Kind = TVariant::TKind::String;
  Value.Str = GetAsString(Buffer);
  return Value;
}

void TStringField::SetAsVariant(char* Buffer, const TVariant& Value) const {
  switch (Value.Kind) {
    case TVariant::TKind::String:
      SetAsString(Buffer, Value.Str);
      break;
    case TVariant::TKind::Date:
      SetAsDateTime(Buffer, Value.Num);
      break;
    case TVariant::TKind::Float:
      SetAsFloat(Buffer, Value.Num);
      break;
  }
}

// Only the blank counts as empty here, not the other codes TrimView drops.
bool TStringField::IsBlank(const char* Buffer) const {
  for (char C : FieldView(*this, Buffer))
    if (C != ' ') return false;
  return true;
}

// Compares trimmed texts with ASCII letters folded to upper case. Where one text is a prefix of
// the other, the shorter sorts first: "smith" sorts before "SMITHE".
int TStringField::Compare(const char* Buffer1, const char* Buffer2) const {
  std::string_view A = TrimView(FieldView(*this, Buffer1));
  std::string_view B = TrimView(FieldView(*this, Buffer2));
  size_t N = A.size() < B.size() ? A.size() : B.size();
  for (size_t i = 0; i < N; ++i) {
    unsigned char CA = static_cast<unsigned char>(A[i]), CB = static_cast<unsigned char>(B[i]);
    if (CA >= 'a' && CA <= 'z') CA = static_cast<unsigned char>(CA - 32);
    if (CB >= 'a' && CB <= 'z') CB = static_cast<unsigned char>(CB - 32);
    if (CA != CB) return CA < CB ? -1 : 1;
  }
  return A.size() < B.size() ? -1 : (A.size() > B.size() ? 1 : 0);
}

void TStringField::Clear(char* Buffer) const { Fill(Buffer, *this, ' '); }

// ---------------------------------------------------------------- TStdDateField

std::string TStdDateField::GetAsString(const char* Buffer) const {
  // Fewer than eight characters after trimming give an empty text; otherwise each of the MM, DD
  // and YYYY pieces is trimmed and slashes are put between them.
  std::string_view T = TrimView(FieldView(*this, Buffer));
  if (T.size() < 8) return {};
  std::string Text;
  Text.reserve(10);
  Text += TrimView(T.substr(0, 2));
  Text += '/';
  Text += TrimView(T.substr(2, 2));
  Text += '/';
  Text += TrimView(T.substr(4, 4));
  return Text;
}

TDateTime TStdDateField::GetAsDateTime(const char* Buffer) const {
  return ReadStoredDate(TrimView(FieldView(*this, Buffer)));
}

int32_t TStdDateField::GetAsInteger(const char* Buffer) const {
  return static_cast<int32_t>(GetAsDateTime(Buffer));
}

double TStdDateField::GetAsFloat(const char* Buffer) const { return GetAsDateTime(Buffer); }

// A text without a digit leaves the field blank, which is how a date is cleared. Other unparsable
// text stores the no-date value rather than a blank.
void TStdDateField::SetAsString(char* Buffer, const std::string& Text) const {
  Clear(Buffer);
  if (ContainsNoDigit(Text)) return;
  TDateTime Value = NoDateValue;
  if (!TryStrToDate(Text, Value)) Value = NoDateValue;
  WriteStoredDate(Buffer, *this, Value);
}

void TStdDateField::SetAsDateTime(char* Buffer, TDateTime Value) const {
  WriteStoredDate(Buffer, *this, Value);
}

void TStdDateField::SetAsInteger(char* Buffer, int32_t Value) const {
  SetAsDateTime(Buffer, Value);
}

void TStdDateField::SetAsFloat(char* Buffer, double Value) const { SetAsDateTime(Buffer, Value); }

TVariant TStdDateField::GetAsVariant(const char* Buffer) const {
  TVariant Value;
  Value.Kind = TVariant::TKind::Date;
  Value.Num = GetAsDateTime(Buffer);
  return Value;
}

// Any kind other than a string is taken as a day number. A string is parsed as a number, not as a
// date text, and an unparsable one stores the no-date value.
void TStdDateField::SetAsVariant(char* Buffer, const TVariant& Value) const {
  if (Value.Kind != TVariant::TKind::String) {
    SetAsDateTime(Buffer, Value.Num);
    return;
  }
  double Number = 0;
  SetAsDateTime(Buffer, TryStrToFloat(Value.Str, Number) ? Number : NoDateValue);
}

bool TStdDateField::IsBlank(const char* Buffer) const {
  for (char C : FieldView(*this, Buffer))
    if (C != ' ') return false;
  return true;
}

// Orders by day number; blank or unreadable dates all read as the no-date value and compare equal.
int TStdDateField::Compare(const char* Buffer1, const char* Buffer2) const {
  return Sign(GetAsDateTime(Buffer1), GetAsDateTime(Buffer2));
}

void TStdDateField::Clear(char* Buffer) const { Fill(Buffer, *this, ' '); }

// ---------------------------------------------------------------- TDoubleField

TDoubleField::TDoubleField(const std::string& Name, int32_t Scale, int32_t Start, int32_t Length)
    : TField(Name, Start, Length), Scale(Scale) {}

std::string TDoubleField::GetAsString(const char* Buffer) const {
  // The grids show every amount of every member: for the usual scales the two
  // decimals are the stored digits themselves, so they are placed directly. This
  // is exactly what formatting the read value would give.
  if (Scale == 1 || Scale == 10 || Scale == 100) {
    std::string_view T = TrimView(FieldView(*this, Buffer));
    int32_t Stored = 0;
    if (T.empty() || !TryStrToInt(T, Stored)) Stored = 0;
    // Multiplies by 100, 10 or 1 to reach hundredths: Scale 10 with "5" stored gives 50, which
    // prints as "0.50".
    int64_t Hundredths = static_cast<int64_t>(Stored) * (100 / Scale);
    uint64_t Magnitude = static_cast<uint64_t>(Hundredths < 0 ? -Hundredths : Hundredths);
    char Text[32];
    char* P = Text + sizeof Text;
    *--P = static_cast<char>('0' + Magnitude % 10);
    *--P = static_cast<char>('0' + Magnitude / 10 % 10);
    *--P = Env().Regional().DecimalSeparator;
    uint64_t Whole = Magnitude / 100;
    do {
      *--P = static_cast<char>('0' + Whole % 10);
      Whole /= 10;
    } while (Whole != 0);
    if (Hundredths < 0) *--P = '-';
    // Left-padded to ten columns: Scale 100 with "-12345" stored gives "   -123.45"; a blank or
    // unparsable field gives "      0.00".
    size_t N = static_cast<size_t>(Text + sizeof Text - P);
    std::string Result;
    if (N < 10) Result.assign(10 - N, ' ');
    Result.append(P, N);
    return Result;
  }
  return FormatFixed(GetAsFloat(Buffer), 2, 10);
}

TDateTime TDoubleField::GetAsDateTime(const char* Buffer) const { return GetAsFloat(Buffer); }

int32_t TDoubleField::GetAsInteger(const char* Buffer) const {
  // Truncates toward zero, so -2.7 reads as -2.
  double Value = std::trunc(GetAsFloat(Buffer));
  // Only a scale below 1 could leave the 32-bit range; such a value reads as 0.
  if (!(Value >= -2147483648.0 && Value <= 2147483647.0)) return 0;
  return static_cast<int32_t>(Value);
}

double TDoubleField::GetAsFloat(const char* Buffer) const {
  std::string_view T = TrimView(FieldView(*this, Buffer));
  int32_t Stored = 0;
  // A zero Scale reads as 0 instead of dividing by zero. Stored "12345" at Scale 100 reads as
  // 123.45.
  if (T.empty() || !TryStrToInt(T, Stored) || Scale == 0) return 0;
  return RoundToFactor(static_cast<double>(Stored) / Scale, Scale);
}

void TDoubleField::SetAsString(char* Buffer, const std::string& Text) const {
  double Value = 0;
  // An empty or unparsable text blanks the field rather than storing 0.
  if (Text.empty() || !TryStrToFloat(Text, Value)) {
    Clear(Buffer);
    return;
  }
  SetAsFloat(Buffer, Value);
}

void TDoubleField::SetAsDateTime(char* Buffer, TDateTime Value) const { SetAsFloat(Buffer, Value); }

void TDoubleField::SetAsInteger(char* Buffer, int32_t Value) const { SetAsFloat(Buffer, Value); }

void TDoubleField::SetAsFloat(char* Buffer, double Value) const {
  // Scale 100 and 0.125 give 12.5, which rounds to 12; the field then holds "12".
  const long double Whole = Rounded(Value);
  // Storing a cut-off or wrapped number would change the member's money without
  // a word; the caller's save must fail instead, with the buffer as it was.
  if (!FitsRounded(Whole)) RaiseDoesNotFit(Value);
  WriteIntegerText(Buffer, static_cast<int32_t>(Whole));
}

long double TDoubleField::Rounded(double Value) const {
  // The extended product of a double and a 32-bit scale is exact, so the only
  // rounding is the one to the nearest integer (halves to even).
  return std::rintl(static_cast<long double>(Value) * Scale);
}

bool TDoubleField::FitsRounded(long double Whole) const { return MinStored() <= Whole && Whole <= MaxStored(); }

bool TDoubleField::Fits(double Value) const { return FitsRounded(Rounded(Value)); }

// Length nines, capped at INT32_MAX: 9 columns give 999,999,999, and 10 columns give
// 2,147,483,647. The loop stops once past the cap, so Most cannot overflow.
int32_t TDoubleField::MaxStored() const {
  int64_t Most = 0;
  for (int32_t Column = 0; Column < Length && Most <= INT32_MAX; ++Column) Most = Most * 10 + 9;
  return static_cast<int32_t>(std::min<int64_t>(Most, INT32_MAX));
}

int32_t TDoubleField::MinStored() const {
  // One column goes to the minus sign.
  int64_t Least = 0;
  // Length 9 gives -99,999,999; Length 1 gives 0, which leaves no room for a negative amount.
  for (int32_t Column = 1; Column < Length && Least >= INT32_MIN; ++Column) Least = Least * 10 - 9;
  return static_cast<int32_t>(std::max<int64_t>(Least, INT32_MIN));
}

int32_t TDoubleField::Decimals() const {
  int32_t Count = 0;
  // Counts the factors of ten in Scale: 100 gives 2, and 1 or 25 give 0.
  for (int32_t S = Scale; S >= 10 && S % 10 == 0; S /= 10) ++Count;
  return Count;
}

void TDoubleField::RaiseDoesNotFit(double Value) const {
  // Finite values under 1e15 are shown with the field's decimals and trimmed; others use
  // FormatGeneral, which gives E notation, NAN or INF.
  std::string ValueText = std::isfinite(Value) && std::fabs(Value) < 1e15
                              ? Trim(FormatFixed(Value, Decimals()))
                              : FormatGeneral(Value);
  throw EDoesNotFit("Value " + ValueText + " does not fit field " + Name, Name, Value);
}

void TDoubleField::CheckStorable(const char* Buffer) const {
  const std::string_view T = TrimView(FieldView(*this, Buffer));
  // A zero Scale always reads as 0, so nothing needs checking.
  if (Scale == 0) return;
  const size_t Sign = !T.empty() && (T[0] == '+' || T[0] == '-') ? 1 : 0;
  // Nine characters that begin with two digits (no hexadecimal prefix) always
  // fit or are no number; only the rest needs the full parse.
  const size_t Digits = T.size() - Sign;
  if (Digits <= 9 && (Digits == 0 || (IsDigit(T[Sign]) && (Digits == 1 || IsDigit(T[Sign + 1])))))
    return;
  long double Whole = 0;
  // Otherwise, where IsIntegerBeyondRange reports the text, the error names the parsed integer
  // divided by Scale, as an amount.
  if (IsIntegerBeyondRange(T, Whole)) RaiseDoesNotFit(static_cast<double>(Whole / Scale));
}

TVariant TDoubleField::GetAsVariant(const char* Buffer) const {
  TVariant Value;
  Value.Kind = TVariant::TKind::Float;
  Value.Num = GetAsFloat(Buffer);
  return Value;
}

void TDoubleField::SetAsVariant(char* Buffer, const TVariant& Value) const {
  if (Value.Kind == TVariant::TKind::String)
    SetAsString(Buffer, Value.Str);
  else
    SetAsFloat(Buffer, Value.Num);
}

bool TDoubleField::IsBlank(const char* Buffer) const {
  // Blanks and zeros both count as empty, so a stored "0" or "000" is blank.
  for (char C : FieldView(*this, Buffer))
    if (C != ' ' && C != '0') return false;
  return true;
}

int TDoubleField::Compare(const char* Buffer1, const char* Buffer2) const {
  double A = GetAsFloat(Buffer1), B = GetAsFloat(Buffer2);
  // Amounts that FloatEquals deems equal compare as 0, before the order is decided.
  if (FloatEquals(A, B)) return 0;
  return A < B ? -1 : 1;
}

void TDoubleField::Clear(char* Buffer) const { Fill(Buffer, *this, ' '); }
