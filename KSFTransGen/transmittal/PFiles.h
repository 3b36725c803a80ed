#pragma once
// Transmittal file names (YYYYMMAR.EID) and the employer's file tree: the
// data folder's files of one employer as reporting periods holding amendments
// holding revisions, each level sorted by its key, with a cursor that walks
// every file from the oldest to the newest. The tree deals in names: it never
// opens, reads or writes a file, and only asks what lies under a name.

#include <cstdint>
#include <string>

#include "Utils.h"

// The file name of a report, for example 20040502.123; empty when the
// amendment or the revision is 10 or more. Narrow numbers and a short ID are
// padded on the left with blanks; year and month are not range-checked.
std::string MakeFileName(uint16_t Year, uint16_t Month, uint16_t Amendment, uint16_t Revision,
                         const std::string& EmployerID);

// Takes a name apart: characters 1-4 year, 5-6 month, 7 amendment, 8
// revision, 10-12 employer ID. False, with no output set, unless the name has
// exactly twelve characters with the dot ninth (a copy the desktop names
// "20041001 (copy).123" is no report of its own); false too when one of the
// four numbers does not consist of its digits alone (no blank, no sign), when
// the year is below 1000 and when the month is outside 1 to 12 (no report of
// the program bears such a name), the outputs converted before the failure
// keeping their new values.
bool ParseFileName(const std::string& Name, uint16_t& Year, uint16_t& Month, uint16_t& Amendment,
                   uint16_t& Revision, std::string& EmployerID);

// The folder holding every employer's files: AppDir + "Data/".
std::string DataDir();

// What lies in the folder under a name. Only a regular file, or a link to one,
// is a transmittal on disk, wherever the program asks (the scan, the read-only
// and last-month rules, the merge, the month's SSN check); anything else named
// like one holds no member. An entry that cannot be looked at (the folder
// refuses) counts as a transmittal: it may hold members, and its reader says
// why it gives none.
enum class TDiskEntry {
  Nothing,     // no entry at all
  File,        // a regular file, or a link to one
  NotAFile,    // a folder, a pipe or a device, or a link to one
  BrokenLink,  // a link to nothing, or a link loop
  Unknown,     // the look-up failed otherwise
};
TDiskEntry DiskEntryAt(const std::string& Path);
// File or Unknown.
bool IsTransmittalOnDisk(const std::string& Path);
// Whether anything at all, a link included, holds the name: no file may be
// written there without overwriting it.
bool IsNameTaken(const std::string& Path);
// How a refusal names what holds a name: "a file", "a folder", "a link that
// leads nowhere", ...
std::string DiskEntryWords(const std::string& Path);

// Whether the data folder holds a later revision (up to 9) of the same
// amendment as a transmittal on disk under the name the program gives it. Only
// the folder counts: a revision the tree lists but that was never written, or
// was removed by hand, is no later file, and neither is a folder or a link to
// nothing under a later revision's name.
bool LaterRevisionExists(uint16_t Year, uint16_t Month, uint16_t Amendment, uint16_t Revision,
                         const std::string& EmployerID);

// One transmittal file.
class TFileData {
 public:
  uint16_t Year;
  uint16_t Month;
  uint16_t Amendment;
  uint16_t Revision;
  std::string EmployerID;  // at most 3 characters

  TFileData(uint16_t Year, uint16_t Month, uint16_t Amendment, uint16_t Revision,
            const std::string& EmployerID);

  // Year * 1200 + Month * 100 + Amendment * 10 + Revision.
  int32_t Key() const;
  // MakeFileName of the five fields.
  std::string FileName() const;
};

// One amendment of one reporting period: its revisions, ascending.
class TFileNest {
 public:
  uint16_t Year;
  uint16_t Month;
  uint16_t Amendment;
  std::string EmployerID;  // at most 3 characters
  int32_t Index = 0;       // cursor: position of the current revision
  TFreeList<TFileData> Revisions;

  TFileNest(uint16_t Year, uint16_t Month, uint16_t Amendment, const std::string& EmployerID);

  // Year * 120 + Month * 10 + Amendment.
  int32_t Key() const;

  // The cursor over the revisions; each returns the entry (owned by the tree) or nullptr.
  TFileData* First();
  TFileData* Next();
  TFileData* Prior();
  TFileData* Last();

  // The number the next revision of this amendment gets: one past the newest
  // revision in the data folder (0 for none). A listed revision that is not on
  // disk (never written, or removed by hand) is not skipped; no number of a
  // file on disk is ever handed out.
  uint16_t NextRevisionNumber() const;
  // Appends a revision numbered NextRevisionNumber() and returns it; no cursor moves.
  TFileData* NewRevision();
  // Inserts the named file in key order; a name already listed is dropped
  // silently, one that does not parse brings the "Invalid file name: " box.
  void AddFile(const std::string& Name);
};

// One reporting period (year and month): its amendments, ascending.
class TFilePeriod {
 public:
  uint16_t Year;
  uint16_t Month;
  std::string EmployerID;  // at most 3 characters
  int32_t Index = 0;       // cursor: position of the current amendment
  TFreeList<TFileNest> Amendments;

  TFilePeriod(uint16_t Year, uint16_t Month, const std::string& EmployerID);

  // Year * 12 + Month.
  int32_t Key() const;

  // The cursor over every file of the period.
  TFileData* First();
  TFileData* Next();
  TFileData* Prior();
  TFileData* Last();

  // The number the next amendment of this period gets: one past the newest
  // amendment of which the data folder holds any revision, at least 1. An
  // amendment listed but not on disk (left without a member, or removed by
  // hand) is not skipped; no number with a file on disk is handed out.
  uint16_t NextAmendmentNumber() const;
  // The amendment numbered NextAmendmentNumber(), with its revision 0, which is
  // returned: the listed one when the tree lists that number already, else a new
  // one inserted in key order. Nothing is written and no cursor moves.
  TFileData* NewAmendment();
  // Inserts the named file in key order (see TFileNest::AddFile).
  void AddFile(const std::string& Name);
};

// Every file of one employer in the data folder.
class TFileCollection {
 public:
  std::string EmployerID;  // at most 3 characters
  int32_t Index = 0;       // cursor: position of the current period
  TFreeList<TFilePeriod> Periods;

  // Lists the data folder once: every entry whose name ends in "." + the ID,
  // blanks after it aside (every entry for an empty ID), is offered to AddFile,
  // which skips a name of no report with the "Skipping file" box. A name of a
  // report under which lies no transmittal on disk (a folder, a pipe, a link to
  // nothing) gets the same box and is not listed. A missing or unreadable folder
  // gives an empty tree without a message. With an empty ID the tree takes the
  // oldest period's ID as its own.
  explicit TFileCollection(const std::string& EmployerID);

  // The cursor over every file of the employer, oldest to newest.
  TFileData* First();
  TFileData* Next();
  TFileData* Prior();
  TFileData* Last();

  // The entry whose name (MakeFileName) equals Name exactly, or nullptr. Walks
  // from the first file and stops at the first name greater than Name, leaving
  // the cursor there (or on the newest file when every name is smaller).
  TFileData* Find(const std::string& Name);

  // Inserts the named file in key order. A name that does not parse brings the
  // "Skipping file " box, unless it is empty or begins with "."; a name already
  // listed changes nothing.
  void AddFile(const std::string& Name);

  // Drops the newest periods of which no listed file is a transmittal on disk
  // (a month New meant to write but could not, or whose files were removed by
  // hand), down to the newest one that has one; Keep, the period of the file
  // about to be shown, is never dropped, nor anything before it. The last
  // period is then the newest month on disk, or the one shown. No cursor is
  // kept: callers set it again (Find, First, Last).
  void DropUnwrittenPeriods(uint16_t KeepYear, uint16_t KeepMonth);
};

// The tree of the employer being edited; created and freed by the preparation form.
extern TFileCollection* Files;

// Sets AppDir to the folder of the running program (Env().ProgramPath()), with
// a trailing "/"; empty when the program path cannot be read.
void PFilesInitialization();
