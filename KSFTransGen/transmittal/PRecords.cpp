/*
 * Reads and writes one fixed-width line by field name. Each getter, setter and test below finds
 * its field with IndexOfField, a linear search by exact name over the shared list, and then hands
 * the record's Buffer to that field. An unknown name, or a record with no field list, raises
 * "Invalid field name!" before the buffer is touched.
 */
#include "PRecords.h"

#include <cstring>

// A zero or negative length is taken as 0, which gives a line of no bytes.
TRecord::TRecord(int32_t RecordLength, TFieldList* Fields)
    : FLine(new char[static_cast<size_t>(RecordLength > 0 ? RecordLength : 0)]),
      RecordLength(RecordLength > 0 ? RecordLength : 0),
      Buffer(FLine.get()),
      Fields(Fields),
      Visible(true) {
  // Blank the whole line first, so that no column is ever left uninitialised,
  // then clear the fields in list order as every new record does.
  std::memset(Buffer, ' ', static_cast<size_t>(this->RecordLength));
  // A null field list leaves the line all blanks.
  if (Fields != nullptr)
    for (TField* Field : *Fields) Field->Clear(Buffer);
}
// When two fields share a name, the first in list order wins. Unlike IndexOfField, this returns
// null for an unknown name instead of raising.
const TField* FindField(const TFieldList& Fields, const std::string& Name) {
  for (const TField* Field : Fields)
    if (Field->Name == Name) return Field;
  return nullptr;
}
// With fields A, B and C, asking for "C" returns 2 after three comparisons.
int32_t TRecord::IndexOfField(const std::string& Name) const {
  if (Fields != nullptr)
    for (int32_t i = 0; i < Fields->Count(); ++i)
      if ((*Fields)[i]->Name == Name) return i;
  throw Exception("Invalid field name!");
}
const TField& TRecord::FieldByName(const std::string& Name) const {
  return *(*Fields)[IndexOfField(Name)];
}
// Each accessor searches the list again on every call, so a lookup costs time in proportion to the
// number of fields.
std::string TRecord::GetAsString(const std::string& Name) const {
  return FieldByName(Name).GetAsString(Buffer);
}
TDateTime TRecord::GetAsDateTime(const std::string& Name) const {
  return FieldByName(Name).GetAsDateTime(Buffer);
}
int32_t TRecord::GetAsInteger(const std::string& Name) const {
  return FieldByName(Name).GetAsInteger(Buffer);
}
double TRecord::GetAsFloat(const std::string& Name) const {
  return FieldByName(Name).GetAsFloat(Buffer);
}
void TRecord::SetAsString(const std::string& Name, const std::string& Text) {
  FieldByName(Name).SetAsString(Buffer, Text);
}
void TRecord::SetAsDateTime(const std::string& Name, TDateTime Value) {
  FieldByName(Name).SetAsDateTime(Buffer, Value);
}
void TRecord::SetAsInteger(const std::string& Name, int32_t Value) {
  FieldByName(Name).SetAsInteger(Buffer, Value);
}
void TRecord::SetAsFloat(const std::string& Name, double Value) {
  FieldByName(Name).SetAsFloat(Buffer, Value);
}
bool TRecord::IsBlank(const std::string& Name) const { return FieldByName(Name).IsBlank(Buffer); }
bool TRecord::IsAlphaText(const std::string& Name) const {
  return FieldByName(Name).IsAlphaText(Buffer);
}
bool TRecord::IsAlphaNumText(const std::string& Name) const {
  return FieldByName(Name).IsAlphaNumText(Buffer);
}
bool TRecord::IsInteger(const std::string& Name) const {
  return FieldByName(Name).IsInteger(Buffer);
}
bool TRecord::IsValidDate(const std::string& Name) const {
  return FieldByName(Name).IsValidDate(Buffer);
}
