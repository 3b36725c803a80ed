// Feeds arbitrary bytes to the transmittal reader as a file (which rewrites it when
// it fills defaults), then checks and sorts whatever was read. Any crash, hang or
// out-of-bounds access is a bug, and so is a member that holds a line end (the
// bytes of two lines taken for one member), a file taken as read whole with
// more than blank lines after its trailer line, or an error raised for what the
// file holds: the checked load says why a file was not read whole instead.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "KSFUnits.h"
#include "PTransShort.h"
#include "Utils.h"

namespace {

std::string Folder;

void WriteInput(const std::string& Path, const uint8_t* Data, size_t Size) {
  FILE* Out = std::fopen(Path.c_str(), "wb");
  if (Out == nullptr) std::abort();
  if (Size > 0 && std::fwrite(Data, 1, Size, Out) != Size) std::abort();
  std::fclose(Out);
}

bool HoldsLineEnd(const TRecord* Record) {
  const size_t Length = static_cast<size_t>(Record->RecordLength);
  return std::memchr(Record->Buffer, '\r', Length) != nullptr ||
         std::memchr(Record->Buffer, '\n', Length) != nullptr;
}

// What a file read whole ends with: after the header and its members (each
// line two bytes longer than its record) the trailer's tag, at most the rest of
// its 98 columns up to a line end, then only blanks, line ends and Ctrl+Z.
// Anything else there would be content the reader dropped.
bool EndsWithTrailerLine(const uint8_t* Data, size_t Size, int32_t Members) {
  size_t Pos = 54 + 328 * static_cast<size_t>(Members) + 5;
  if (Pos > Size) return false;
  const size_t End = std::min(Size, Pos + 93);
  while (Pos < End && Data[Pos] != '\r' && Data[Pos] != '\n') ++Pos;
  for (; Pos < Size; ++Pos)
    if (Data[Pos] != ' ' && Data[Pos] != '\r' && Data[Pos] != '\n' && Data[Pos] != 0x1a) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InitializeTransmittalUnits();
  // A memory-backed folder when there is one: the rewrites sync every file.
  std::string Template = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/ksf-fuzz-XXXXXX" : "/tmp/ksf-fuzz-XXXXXX";
  if (::mkdtemp(Template.data()) == nullptr) std::abort();
  Folder = Template;
  std::atexit([] {
    ::unlink((Folder + "/20040900.123").c_str());
    ::rmdir(Folder.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  // A proper name, so that the rewrite after load-time defaults really writes.
  const std::string Path = Folder + "/20040900.123";
  WriteInput(Path, Data, Size);
  TTransShort Trans;
  Trans.FileName = Path;
  // A rewrite after defaults that meets a full memory disk is told in the
  // result, not raised: nothing may escape the checked load.
  const TReadProblem Problem = Trans.LoadChecked();
  for (const TRecord* Record : Trans.Details)
    if (HoldsLineEnd(Record)) std::abort();
  if (Problem.Kind == TReadProblem::TKind::None &&
      (HoldsLineEnd(Trans.Header.get()) || HoldsLineEnd(Trans.Trailer.get())))
    std::abort();
  if (Problem.Kind == TReadProblem::TKind::None && !EndsWithTrailerLine(Data, Size, Trans.Details.Count()))
    std::abort();
  Trans.Validate();
  Trans.Resort();
  return 0;
}
