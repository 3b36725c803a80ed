#include "PFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "TextParse.h"

TFileCollection* Files = nullptr;

namespace {

// The ID as the tree holds it: at most three characters.
std::string CutID(const std::string& EmployerID) { return EmployerID.substr(0, 3); }

// Count characters from the 1-based position Start; fewer (or none) when the text is shorter.
std::string Copy(const std::string& Text, size_t Start, size_t Count) {
  if (Start < 1 || Start > Text.size()) return std::string();
  return Text.substr(Start - 1, Count);
}

// The newest revision above Floor of an amendment that the data folder holds
// under the name the program gives it, as Holds (a path) judges it; Floor when
// it holds none. Numbering asks IsNameTaken, so that no file is ever written
// over a folder or a link; the read-only rule asks IsTransmittalOnDisk. At most
// ten look-ups: the tree lists what was there when it was built, and what the
// program meant to write, not what is there now.
int32_t NewestRevisionOnDisk(uint16_t Year, uint16_t Month, uint16_t Amendment,
                             const std::string& EmployerID, bool (*Holds)(const std::string&),
                             int32_t Floor = -1) {
  for (int32_t R = 9; R > Floor; --R)
    if (Holds(DataDir() + MakeFileName(Year, Month, Amendment, static_cast<uint16_t>(R), EmployerID)))
      return R;
  return Floor;
}

int32_t NestKey(uint16_t Year, uint16_t Month, uint16_t Amendment) {
  return int32_t(Year) * 120 + int32_t(Month) * 10 + int32_t(Amendment);
}

void InvalidFileName(const std::string& Name) {
  Refuse("Invalid file name: " + Name);
}

// The container cursor shared by the period (over its amendments) and the
// collection (over its periods): Next and Prior first ask the current child,
// and only when it has no further file move to the neighbouring child.
template <class TChild>
TChild* ChildAt(const TFreeList<TChild>& List, int32_t Index) {
  if (Index < 0 || Index >= List.Count()) return nullptr;
  return List[Index];
}

template <class TChild>
TFileData* CursorFirst(TFreeList<TChild>& List, int32_t& Index) {
  Index = 0;
  TChild* Child = ChildAt(List, Index);
  return Child ? Child->First() : nullptr;
}

template <class TChild>
TFileData* CursorLast(TFreeList<TChild>& List, int32_t& Index) {
  if (List.Count() == 0) return nullptr;
  Index = List.Count() - 1;
  return List[Index]->Last();
}

template <class TChild>
TFileData* CursorNext(TFreeList<TChild>& List, int32_t& Index) {
  TChild* Child = ChildAt(List, Index);
  if (Child == nullptr) return nullptr;
  if (TFileData* Data = Child->Next()) return Data;
  if (Index >= List.Count() - 1) return nullptr;
  ++Index;
  return List[Index]->First();
}

template <class TChild>
TFileData* CursorPrior(TFreeList<TChild>& List, int32_t& Index) {
  TChild* Child = ChildAt(List, Index);
  if (Child == nullptr) return nullptr;
  if (TFileData* Data = Child->Prior()) return Data;
  if (Index <= 0) return nullptr;
  --Index;
  return List[Index]->Last();
}

// The insertion shared by the three levels: the position of the first entry
// whose key is not below Key, and whether that entry's key equals it.
template <class TItem>
int32_t KeyPosition(const TFreeList<TItem>& List, int32_t Key, bool& Equal) {
  for (int32_t i = 0; i < List.Count(); ++i) {
    int32_t ItemKey = List[i]->Key();
    if (ItemKey >= Key) {
      Equal = ItemKey == Key;
      return i;
    }
  }
  Equal = false;
  return List.Count();
}

}  // namespace

std::string MakeFileName(uint16_t Year, uint16_t Month, uint16_t Amendment, uint16_t Revision,
                         const std::string& EmployerID) {
  if (Amendment >= 10 || Revision >= 10) return std::string();
  const std::string ID = CutID(EmployerID);
  char Buffer[64];
  if (Month >= 1 && Month <= 9)
    std::snprintf(Buffer, sizeof Buffer, "%4d0%1d%1d%1d.%3s", int(Year), int(Month),
                  int(Amendment), int(Revision), ID.c_str());
  else
    std::snprintf(Buffer, sizeof Buffer, "%4d%2d%1d%1d.%3s", int(Year), int(Month),
                  int(Amendment), int(Revision), ID.c_str());
  return Buffer;
}

bool ParseFileName(const std::string& Name, uint16_t& Year, uint16_t& Month, uint16_t& Amendment,
                   uint16_t& Revision, std::string& EmployerID) {
  // A copy the desktop makes beside a report ("20041001 (copy).123", "20041001 -
  // Copy.123") begins with the same eight digits: read by its columns alone it
  // would stand in for the report, under the ID "(co" that names no file.
  if (Name.size() != 12 || Name[8] != '.') return false;
  // The form names the file it opens from these numbers, four digits of the
  // year in decimal and two of the month: a piece that is not all digits (a
  // blank, a sign), a year of fewer than four digits, or a month outside 1 to
  // 12 (13 would sort as January of the next year) would lead it to a name that
  // is not this file's, and such a stray copy could pass for the employer's
  // newest report.
  auto Piece = [&Name](size_t Start, size_t Count, int32_t Low, int32_t High, uint16_t& Out) {
    const std::string Text = Copy(Name, Start, Count);
    int32_t Value = 0;
    if (Text.size() != Count ||
        !std::all_of(Text.begin(), Text.end(), [](char C) { return C >= '0' && C <= '9'; }) ||
        !TryStrToDecimalInt(Text, Value) || Value < Low || Value > High)
      return false;
    Out = static_cast<uint16_t>(Value);
    return true;
  };
  if (!Piece(1, 4, 1000, 9999, Year) || !Piece(5, 2, 1, 12, Month) ||
      !Piece(7, 1, 0, 9, Amendment) || !Piece(8, 1, 0, 9, Revision))
    return false;
  EmployerID = Copy(Name, 10, 3);
  return true;
}

std::string DataDir() { return AppDir + "Data/"; }

TDiskEntry DiskEntryAt(const std::string& Path) {
  struct stat Info {};
  if (::stat(Path.c_str(), &Info) == 0) return S_ISREG(Info.st_mode) ? TDiskEntry::File : TDiskEntry::NotAFile;
  if (errno == ELOOP) return TDiskEntry::BrokenLink;
  if (errno != ENOENT && errno != ENOTDIR) return TDiskEntry::Unknown;
  return ::lstat(Path.c_str(), &Info) == 0 ? TDiskEntry::BrokenLink : TDiskEntry::Nothing;
}

bool IsTransmittalOnDisk(const std::string& Path) {
  const TDiskEntry Entry = DiskEntryAt(Path);
  return Entry == TDiskEntry::File || Entry == TDiskEntry::Unknown;
}

bool IsNameTaken(const std::string& Path) {
  struct stat Info {};
  // Whatever lstat cannot rule out is taken: only "no such entry" frees a name.
  return ::lstat(Path.c_str(), &Info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

std::string DiskEntryWords(const std::string& Path) {
  struct stat Info {};
  if (::stat(Path.c_str(), &Info) == 0)
    return S_ISREG(Info.st_mode) ? "a file" : S_ISDIR(Info.st_mode) ? "a folder" : "a pipe or a device";
  switch (DiskEntryAt(Path)) {
    case TDiskEntry::BrokenLink: return "a link that leads nowhere";
    case TDiskEntry::Nothing: return "nothing";
    default: return "an entry that cannot be looked at";
  }
}

bool LaterRevisionExists(uint16_t Year, uint16_t Month, uint16_t Amendment, uint16_t Revision,
                         const std::string& EmployerID) {
  return NewestRevisionOnDisk(Year, Month, Amendment, EmployerID, IsTransmittalOnDisk, Revision) > Revision;
}

// ---------------------------------------------------------------- TFileData

TFileData::TFileData(uint16_t Year, uint16_t Month, uint16_t Amendment, uint16_t Revision,
                     const std::string& EmployerID)
    : Year(Year), Month(Month), Amendment(Amendment), Revision(Revision),
      EmployerID(CutID(EmployerID)) {}

int32_t TFileData::Key() const {
  return int32_t(Year) * 1200 + int32_t(Month) * 100 + int32_t(Amendment) * 10 + int32_t(Revision);
}

std::string TFileData::FileName() const {
  return MakeFileName(Year, Month, Amendment, Revision, EmployerID);
}

// ---------------------------------------------------------------- TFileNest

TFileNest::TFileNest(uint16_t Year, uint16_t Month, uint16_t Amendment,
                     const std::string& EmployerID)
    : Year(Year), Month(Month), Amendment(Amendment), EmployerID(CutID(EmployerID)) {}

int32_t TFileNest::Key() const { return NestKey(Year, Month, Amendment); }

TFileData* TFileNest::First() {
  Index = 0;
  return Revisions.Count() > 0 ? Revisions[0] : nullptr;
}

TFileData* TFileNest::Last() {
  if (Revisions.Count() == 0) return nullptr;
  Index = Revisions.Count() - 1;
  return Revisions[Index];
}

TFileData* TFileNest::Next() {
  if (Index < 0 || Index >= Revisions.Count() - 1) return nullptr;
  ++Index;
  return Revisions[Index];
}

TFileData* TFileNest::Prior() {
  if (Index <= 0 || Index > Revisions.Count()) return nullptr;
  --Index;
  return Revisions[Index];
}

uint16_t TFileNest::NextRevisionNumber() const {
  // Counted from the files on disk, not from the list: a revision listed but
  // never written (its first save failed) or removed by hand is no reason to
  // skip its number, and one on disk, listed or copied in since the tree was
  // built, is never handed out again.
  return static_cast<uint16_t>(NewestRevisionOnDisk(Year, Month, Amendment, EmployerID, IsNameTaken) + 1);
}

TFileData* TFileNest::NewRevision() {
  auto Data = std::make_unique<TFileData>(Year, Month, Amendment, NextRevisionNumber(), EmployerID);
  TFileData* Result = Data.get();
  Revisions.Add(std::move(Data));
  return Result;
}

void TFileNest::AddFile(const std::string& Name) {
  uint16_t FYear = 0, FMonth = 0, FAmendment = 0, FRevision = 0;
  std::string FID;
  if (!ParseFileName(Name, FYear, FMonth, FAmendment, FRevision, FID)) {
    InvalidFileName(Name);
    return;
  }
  auto Data = std::make_unique<TFileData>(FYear, FMonth, FAmendment, FRevision, FID);
  bool Equal = false;
  int32_t Position = KeyPosition(Revisions, Data->Key(), Equal);
  if (Equal) return;  // the tree lists this file already
  Revisions.Insert(Position, std::move(Data));
}

// ---------------------------------------------------------------- TFilePeriod

TFilePeriod::TFilePeriod(uint16_t Year, uint16_t Month, const std::string& EmployerID)
    : Year(Year), Month(Month), EmployerID(CutID(EmployerID)) {}

int32_t TFilePeriod::Key() const { return int32_t(Year) * 12 + int32_t(Month); }

TFileData* TFilePeriod::First() { return CursorFirst(Amendments, Index); }
TFileData* TFilePeriod::Last() { return CursorLast(Amendments, Index); }
TFileData* TFilePeriod::Next() { return CursorNext(Amendments, Index); }
TFileData* TFilePeriod::Prior() { return CursorPrior(Amendments, Index); }

uint16_t TFilePeriod::NextAmendmentNumber() const {
  // As for revisions, from the files on disk: one past the newest amendment any
  // revision of which the folder holds, so the new one comes after every
  // amendment written before it. Never 0, the month's report.
  for (uint16_t Number = 9; Number >= 1; --Number)
    if (NewestRevisionOnDisk(Year, Month, Number, EmployerID, IsNameTaken) >= 0)
      return static_cast<uint16_t>(Number + 1);
  return 1;
}

TFileData* TFilePeriod::NewAmendment() {
  const uint16_t Number = NextAmendmentNumber();
  bool Equal = false;
  const int32_t Position = KeyPosition(Amendments, NestKey(Year, Month, Number), Equal);
  if (Equal) {
    // Listed, but nothing of it on disk: an amendment left without a member, or
    // removed by hand. It is taken again, never listed twice.
    TFileNest* Nest = Amendments[Position];
    if (Nest->Revisions.Count() > 0 && Nest->Revisions[0]->Revision == 0) return Nest->Revisions[0];
    auto Data = std::make_unique<TFileData>(Year, Month, Number, 0, EmployerID);
    TFileData* Result = Data.get();
    Nest->Revisions.Insert(0, std::move(Data));
    return Result;
  }
  auto Nest = std::make_unique<TFileNest>(Year, Month, Number, EmployerID);
  TFileData* Result = Nest->NewRevision();
  // In key order: an amendment listed but not on disk may carry a higher number.
  Amendments.Insert(Position, std::move(Nest));
  return Result;
}

void TFilePeriod::AddFile(const std::string& Name) {
  uint16_t FYear = 0, FMonth = 0, FAmendment = 0, FRevision = 0;
  std::string FID;
  if (!ParseFileName(Name, FYear, FMonth, FAmendment, FRevision, FID)) {
    InvalidFileName(Name);
    return;
  }
  bool Equal = false;
  int32_t Position = KeyPosition(Amendments, NestKey(FYear, FMonth, FAmendment), Equal);
  if (Equal) {
    Amendments[Position]->AddFile(Name);
    return;
  }
  // Filled before it joins the list, so no amendment is ever left empty.
  auto Nest = std::make_unique<TFileNest>(FYear, FMonth, FAmendment, FID);
  Nest->AddFile(Name);
  Amendments.Insert(Position, std::move(Nest));
}

// ---------------------------------------------------------------- TFileCollection

TFileCollection::TFileCollection(const std::string& EmployerID) : EmployerID(CutID(EmployerID)) {
  const std::string Suffix = "." + this->EmployerID;
  // Blanks after the ID are a slip of the clerk's renaming: such a name is told
  // of rather than passed over as no file of this employer's.
  auto EndsInID = [&Suffix](const std::string& Name) {
    const size_t End = Name.find_last_not_of(' ') + 1;
    return End >= Suffix.size() && Name.compare(End - Suffix.size(), Suffix.size(), Suffix) == 0;
  };
  std::vector<std::string> Names;
  {
    // Error-code overloads throughout: a missing or unreadable folder, or one
    // that fails part way, gives the entries read so far and no exception.
    std::error_code Ec;
    std::filesystem::directory_iterator It(DataDir(), Ec), End;
    while (!Ec && It != End) {
      std::string Name = It->path().filename().string();
      if (this->EmployerID.empty() || EndsInID(Name)) Names.push_back(std::move(Name));
      It.increment(Ec);
    }
  }
  // The folder's own order is arbitrary here; a fixed order keeps the boxes and
  // the choice between two names of the same key the same on every scan.
  std::sort(Names.begin(), Names.end());
  for (const std::string& Name : Names) {
    uint16_t FYear = 0, FMonth = 0, FAmendment = 0, FRevision = 0;
    std::string FID;
    if (ParseFileName(Name, FYear, FMonth, FAmendment, FRevision, FID)) {
      // A report's name over a folder, a pipe or a link to nothing: listed, it
      // would become a month or a revision that holds no member, and make the
      // real files before it read-only.
      const TDiskEntry Entry = DiskEntryAt(DataDir() + Name);
      if (Entry == TDiskEntry::Nothing) continue;  // gone since the listing
      if (Entry == TDiskEntry::NotAFile || Entry == TDiskEntry::BrokenLink) {
        Refuse("Skipping file \"" + Name + "\"");
        continue;
      }
    }
    AddFile(Name);
  }
  if (this->EmployerID.empty() && Periods.Count() > 0) this->EmployerID = Periods[0]->EmployerID;
}

TFileData* TFileCollection::First() { return CursorFirst(Periods, Index); }
TFileData* TFileCollection::Last() { return CursorLast(Periods, Index); }
TFileData* TFileCollection::Next() { return CursorNext(Periods, Index); }
TFileData* TFileCollection::Prior() { return CursorPrior(Periods, Index); }

TFileData* TFileCollection::Find(const std::string& Name) {
  TFileData* Data = First();
  while (Data != nullptr) {
    const int Order = Name.compare(Data->FileName());
    if (Order == 0) return Data;
    if (Order < 0) return nullptr;  // passed the place where it would be
    Data = Next();
  }
  return nullptr;
}

void TFileCollection::AddFile(const std::string& Name) {
  uint16_t FYear = 0, FMonth = 0, FAmendment = 0, FRevision = 0;
  std::string FID;
  if (!ParseFileName(Name, FYear, FMonth, FAmendment, FRevision, FID)) {
    if (!Name.empty() && Name[0] != '.') {
      Refuse("Skipping file \"" + Name + "\"");
    }
    return;
  }
  const int32_t Key = int32_t(FYear) * 12 + int32_t(FMonth);
  bool Equal = false;
  int32_t Position = KeyPosition(Periods, Key, Equal);
  if (Equal) {
    Periods[Position]->AddFile(Name);
    return;
  }
  auto Period = std::make_unique<TFilePeriod>(FYear, FMonth, FID);
  Period->AddFile(Name);
  Periods.Insert(Position, std::move(Period));
}

void TFileCollection::DropUnwrittenPeriods(uint16_t KeepYear, uint16_t KeepMonth) {
  const int32_t KeepKey = int32_t(KeepYear) * 12 + int32_t(KeepMonth);
  auto OnDisk = [](TFilePeriod* Period) {
    for (TFileNest* Nest : Period->Amendments)
      for (TFileData* Data : Nest->Revisions)
        if (IsTransmittalOnDisk(DataDir() + Data->FileName())) return true;
    return false;
  };
  while (Periods.Count() > 0) {
    TFilePeriod* Newest = Periods[Periods.Count() - 1];
    if (Newest->Key() <= KeepKey || OnDisk(Newest)) break;
    std::unique_ptr<TFilePeriod> Dropped(Periods.Extract(Periods.Count() - 1));
  }
}

// ---------------------------------------------------------------- start-up

void PFilesInitialization() {
  const std::string Path = Env().ProgramPath();
  const size_t Slash = Path.rfind('/');
  AppDir = Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1);
}
