// File names and the employer's file tree, over small data folders made in a
// temporary directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeEnv.h"
#include "PFiles.h"
#include "TransFixtures.h"
#include "Utils.h"

namespace fs = std::filesystem;

namespace {

// A fresh program folder with an empty Data/ in it; AppDir points there while
// the fixture lives, and the fake environment records every beep and box.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Template = (fs::temp_directory_path() / "ksf-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    Root = Template;
    fs::create_directory(Root / "Data");
    SavedAppDir = AppDir;
    AppDir = Root.string() + "/";
  }
  void TearDown() override {
    AppDir = SavedAppDir;
    std::error_code Ec;
    fs::remove_all(Root, Ec);
  }

  void Touch(const std::string& Name) { std::ofstream(Root / "Data" / Name) << "x"; }
  void TouchAll(const std::vector<std::string>& Names) {
    for (const std::string& Name : Names) Touch(Name);
  }

  // The file the three cursor positions designate, by name; "" when they designate none.
  static std::string AtCursor(const TFileCollection& Tree) {
    if (Tree.Index < 0 || Tree.Index >= Tree.Periods.Count()) return "";
    const TFilePeriod* Period = Tree.Periods[Tree.Index];
    if (Period->Index < 0 || Period->Index >= Period->Amendments.Count()) return "";
    const TFileNest* Nest = Period->Amendments[Period->Index];
    if (Nest->Index < 0 || Nest->Index >= Nest->Revisions.Count()) return "";
    return Nest->Revisions[Nest->Index]->FileName();
  }

  // Every file in tree order, read from the lists themselves (not the cursor).
  static std::vector<std::string> Listed(const TFileCollection& Tree) {
    std::vector<std::string> Names;
    for (const TFilePeriod* Period : Tree.Periods)
      for (const TFileNest* Nest : Period->Amendments)
        for (const TFileData* Data : Nest->Revisions) Names.push_back(Data->FileName());
    return Names;
  }

  static std::string NameOf(const TFileData* Data) { return Data ? Data->FileName() : "nil"; }

  fs::path Root;
  std::string SavedAppDir;
  TFakeEnv Fake;
};

// A link whose target's name is longer than any the file system allows: it
// cannot be followed, and the look-up fails neither with "no such entry" nor
// with a loop, as in a folder that may not be searched (which root, running the
// tests, searches all the same).
void MakeUnfollowableLink(const std::string& P) { fs::create_symlink(std::string(300, 'n'), P); }

const std::vector<std::string> KFourFiles = {"20040900.123", "20040901.123", "20040910.123",
                                             "20041000.123"};

}  // namespace

// ---------------------------------------------------------------- names

TEST(MakeFileName, BuildsTheTwelveCharacterName) {
  struct Case {
    uint16_t Year, Month, Amendment, Revision;
    std::string ID, Expected;
  };
  const std::vector<Case> Cases = {
      {2004, 9, 0, 0, "123", "20040900.123"},
      {2004, 10, 1, 2, "123", "20041012.123"},
      {2004, 5, 0, 2, "123", "20040502.123"},
      {2004, 12, 9, 9, "123", "20041299.123"},
      {2004, 9, 10, 0, "123", ""},         // ten amendments at most
      {2004, 9, 0, 10, "123", ""},         // ten revisions at most
      {2004, 9, 0, 0, "12", "20040900. 12"},  // short ID padded on the left
      {999, 9, 0, 0, "123", " 9990900.123"},
      {2004, 13, 0, 0, "123", "20041300.123"},  // month not range-checked
      {2004, 9, 0, 0, "1234", "20040900.123"},  // the ID holds three characters
  };
  for (const Case& C : Cases)
    EXPECT_EQ(MakeFileName(C.Year, C.Month, C.Amendment, C.Revision, C.ID), C.Expected)
        << C.Year << "/" << C.Month << " a" << C.Amendment << " r" << C.Revision;
}

TEST(ParseFileName, ReadsTheFourNumbersAndTheExtension) {
  struct Case {
    std::string Name;
    bool Ok;
    uint16_t Year, Month, Amendment, Revision;
    std::string ID;
  };
  // Outputs start at 7/7/7/7/"zz" so that the ones a failure leaves alone show.
  const std::vector<Case> Cases = {
      {"20040900.123", true, 2004, 9, 0, 0, "123"},
      {"20041012.123", true, 2004, 10, 1, 2, "123"},
      // Twelve characters with the dot ninth, or no report: a copy beside a report
      // begins with its eight digits and would stand in for it.
      {"20040900.1234", false, 7, 7, 7, 7, "zz"},
      {"20041001 (copy).123", false, 7, 7, 7, 7, "zz"},
      {"20041001 - Copy.123", false, 7, 7, 7, 7, "zz"},
      {"20041001 (1).123", false, 7, 7, 7, 7, "zz"},
      {"20041001(1).123", false, 7, 7, 7, 7, "zz"},
      {"20041001.backup.123", false, 7, 7, 7, 7, "zz"},
      {"20041001 .123", false, 7, 7, 7, 7, "zz"},
      {"20041001.123 ", false, 7, 7, 7, 7, "zz"},
      {"20041001_123", false, 7, 7, 7, 7, "zz"},
      // Twelve characters, but the dot is not ninth: the ID would begin with it.
      {"20041001 .12", false, 7, 7, 7, 7, "zz"},
      {"200410011.12", false, 7, 7, 7, 7, "zz"},
      {"20041001.12", false, 7, 7, 7, 7, "zz"},
      {"10000100.123", true, 1000, 1, 0, 0, "123"},
      // No report of the program bears these names: the form would name another file.
      {"20041300.123", false, 2004, 7, 7, 7, "zz"},
      {"20040000.123", false, 2004, 7, 7, 7, "zz"},
      {"20049900.123", false, 2004, 7, 7, 7, "zz"},
      {"00001000.123", false, 7, 7, 7, 7, "zz"},
      {"09991000.123", false, 7, 7, 7, 7, "zz"},
      {"-9991000.123", false, 7, 7, 7, 7, "zz"},
      {"20040900", false, 7, 7, 7, 7, "zz"},          // no extension at all
      {"2004 900.123", false, 2004, 7, 7, 7, "zz"},   // a blank: the form would open 20040900.123
      {"2004+900.123", false, 2004, 7, 7, 7, "zz"},   // a sign, likewise
      {"notes.123", false, 7, 7, 7, 7, "zz"},
      {"2004090X.123", false, 2004, 9, 0, 7, "zz"},  // what converted keeps its value
      {"200409", false, 7, 7, 7, 7, "zz"},
      {"", false, 7, 7, 7, 7, "zz"},
      {"20040 00.123", false, 2004, 7, 7, 7, "zz"},  // trailing blank is not a number
      // Decimal only: the hexadecimal forms of the general integer parse would
      // read these as September 2004 and list a name that is not on disk.
      {"2004x900.123", false, 2004, 7, 7, 7, "zz"},
      {"$7D40900.123", false, 7, 7, 7, 7, "zz"},
  };
  for (const Case& C : Cases) {
    uint16_t Year = 7, Month = 7, Amendment = 7, Revision = 7;
    std::string ID = "zz";
    EXPECT_EQ(ParseFileName(C.Name, Year, Month, Amendment, Revision, ID), C.Ok) << C.Name;
    EXPECT_EQ(Year, C.Year) << C.Name;
    EXPECT_EQ(Month, C.Month) << C.Name;
    EXPECT_EQ(Amendment, C.Amendment) << C.Name;
    EXPECT_EQ(Revision, C.Revision) << C.Name;
    EXPECT_EQ(ID, C.ID) << C.Name;
  }
}

// ---------------------------------------------------------------- the tree

TEST_F(DataFolder, FourFileExampleBuildsThreeLevels) {
  TouchAll({"20041000.123", "20040910.123", "20040900.123", "20040901.123"});
  TFileCollection Tree("123");

  ASSERT_EQ(Tree.Periods.Count(), 2);
  const TFilePeriod* September = Tree.Periods[0];
  EXPECT_EQ(September->Year, 2004);
  EXPECT_EQ(September->Month, 9);
  ASSERT_EQ(September->Amendments.Count(), 2);
  EXPECT_EQ(September->Amendments[0]->Amendment, 0);
  EXPECT_EQ(September->Amendments[0]->Revisions.Count(), 2);
  EXPECT_EQ(September->Amendments[1]->Amendment, 1);
  EXPECT_EQ(September->Amendments[1]->Revisions.Count(), 1);
  const TFilePeriod* October = Tree.Periods[1];
  EXPECT_EQ(October->Month, 10);
  ASSERT_EQ(October->Amendments.Count(), 1);
  EXPECT_EQ(October->Amendments[0]->Revisions.Count(), 1);
  EXPECT_EQ(Listed(Tree), KFourFiles);
  EXPECT_TRUE(Fake.Boxes.empty());
  EXPECT_EQ(Fake.Beeps, 0);
}

// The order in which names arrive never changes the tree.
TEST_F(DataFolder, AnyInsertionOrderGivesTheSameSortedTree) {
  std::vector<std::string> Order = KFourFiles;
  std::sort(Order.begin(), Order.end());
  do {
    TFileCollection Tree("123");  // the folder is empty: names come by AddFile
    for (const std::string& Name : Order) Tree.AddFile(Name);
    EXPECT_EQ(Listed(Tree), KFourFiles) << Order[0] << " " << Order[1] << " " << Order[2] << " "
                                        << Order[3];
  } while (std::next_permutation(Order.begin(), Order.end()));
}

TEST_F(DataFolder, CursorWalksEveryFileOldestToNewestAndStopsAtBothEnds) {
  TouchAll(KFourFiles);
  TFileCollection Tree("123");

  std::vector<std::string> Forward = {NameOf(Tree.First())};
  for (int i = 0; i < 3; ++i) Forward.push_back(NameOf(Tree.Next()));
  EXPECT_EQ(Forward, KFourFiles);

  EXPECT_EQ(Tree.Next(), nullptr);  // fifth call: past the newest
  EXPECT_EQ(AtCursor(Tree), "20041000.123");
  EXPECT_EQ(NameOf(Tree.Prior()), "20040910.123");  // steps into the last file of amendment 1
  EXPECT_EQ(NameOf(Tree.Prior()), "20040901.123");  // ... and back to amendment 0's last
  EXPECT_EQ(NameOf(Tree.Prior()), "20040900.123");
  EXPECT_EQ(Tree.Prior(), nullptr);
  EXPECT_EQ(AtCursor(Tree), "20040900.123");

  EXPECT_EQ(NameOf(Tree.Last()), "20041000.123");
  EXPECT_EQ(NameOf(Tree.First()), "20040900.123");
  // Next into another amendment lands on its first revision.
  Tree.Next();
  EXPECT_EQ(NameOf(Tree.Next()), "20040910.123");
}

// Stepping into another amendment or period must land on its first file going
// forward and its last going back, whatever position that container was left at.
TEST_F(DataFolder, CursorStepsAcrossAmendmentsAndPeriodsBothWays) {
  const std::vector<std::vector<std::string>> Trees = {
      {"20040900.123"},
      {"20040900.123", "20040901.123", "20040902.123"},
      {"20040900.123", "20040910.123", "20040911.123", "20040912.123"},
      {"20040900.123", "20040901.123", "20040910.123", "20040911.123", "20041000.123",
       "20041001.123", "20041010.123", "20050100.123", "20050101.123"},
  };
  for (const std::vector<std::string>& Files : Trees) {
    fs::remove_all(Root / "Data");
    fs::create_directory(Root / "Data");
    TouchAll(Files);
    TFileCollection Tree("123");
    std::vector<std::string> Reversed(Files.rbegin(), Files.rend());
    for (int Round = 0; Round < 2; ++Round) {
      std::vector<std::string> Forward, Backward;
      for (TFileData* D = Tree.First(); D; D = Tree.Next()) Forward.push_back(D->FileName());
      EXPECT_EQ(Forward, Files) << "round " << Round;
      EXPECT_EQ(AtCursor(Tree), Files.back());
      for (TFileData* D = Tree.Last(); D; D = Tree.Prior()) Backward.push_back(D->FileName());
      EXPECT_EQ(Backward, Reversed) << "round " << Round;
      EXPECT_EQ(AtCursor(Tree), Files.front());
      // From the oldest file, stepping forward without First walks it all again.
      std::vector<std::string> Again = {AtCursor(Tree)};
      for (TFileData* D = Tree.Next(); D; D = Tree.Next()) Again.push_back(D->FileName());
      EXPECT_EQ(Again, Files) << "round " << Round;
    }
  }
}

TEST_F(DataFolder, LevelCursorsFollowTheTable) {
  TouchAll({"20040900.123", "20040901.123", "20040902.123"});
  TFileCollection Tree("123");
  TFileNest* Nest = Tree.Periods[0]->Amendments[0];

  EXPECT_EQ(NameOf(Nest->Last()), "20040902.123");
  EXPECT_EQ(Nest->Index, 2);
  EXPECT_EQ(Nest->Next(), nullptr);
  EXPECT_EQ(Nest->Index, 2);
  EXPECT_EQ(NameOf(Nest->First()), "20040900.123");
  EXPECT_EQ(Nest->Prior(), nullptr);
  EXPECT_EQ(Nest->Index, 0);
  EXPECT_EQ(NameOf(Nest->Next()), "20040901.123");
  EXPECT_EQ(Nest->Index, 1);
}

TEST_F(DataFolder, EmptyOrMissingFolderGivesAnEmptyTreeSilently) {
  struct Case {
    const char* What;
    void (*Prepare)(const fs::path& Root);
  };
  const std::vector<Case> Cases = {
      {"empty folder", [](const fs::path&) {}},
      {"no data folder", [](const fs::path& R) { fs::remove_all(R / "Data"); }},
      {"data folder is a file",
       [](const fs::path& R) {
         fs::remove_all(R / "Data");
         std::ofstream(R / "Data") << "x";
       }},
      {"only other employers' files",
       [](const fs::path& R) { std::ofstream(R / "Data" / "20040900.456") << "x"; }},
  };
  for (const Case& C : Cases) {
    fs::remove_all(Root / "Data");
    fs::create_directory(Root / "Data");
    C.Prepare(Root);
    TFileCollection Tree("123");
    EXPECT_EQ(Tree.Periods.Count(), 0) << C.What;
    EXPECT_EQ(Tree.First(), nullptr) << C.What;
    EXPECT_EQ(Tree.Index, 0) << C.What;
    EXPECT_EQ(Tree.Last(), nullptr) << C.What;
    EXPECT_EQ(Tree.Next(), nullptr) << C.What;
    EXPECT_EQ(Tree.Prior(), nullptr) << C.What;
    EXPECT_EQ(Tree.Find("20040900.123"), nullptr) << C.What;
    EXPECT_EQ(Tree.EmployerID, "123") << C.What;
  }
  EXPECT_TRUE(Fake.Boxes.empty());
  EXPECT_EQ(Fake.Beeps, 0);
}

// ---------------------------------------------------------------- Find

TEST_F(DataFolder, FindReturnsTheEntryOrStopsWhereTheNameWouldBe) {
  TouchAll(KFourFiles);
  TFileCollection Tree("123");
  struct Case {
    std::string Name;
    bool Found;
    int32_t PeriodIndex, AmendmentIndex, RevisionIndex;
    std::string Cursor;
  };
  const std::vector<Case> Cases = {
      {"20040901.123", true, 0, 0, 1, "20040901.123"},
      {"20041000.123", true, 1, 0, 0, "20041000.123"},
      {"20040900.123", true, 0, 0, 0, "20040900.123"},
      {"20030900.123", false, 0, 0, 0, "20040900.123"},  // earlier than the oldest
      {"20050100.123", false, 1, 0, 0, "20041000.123"},  // later than the newest
      {"20040902.123", false, 0, 1, 0, "20040910.123"},  // stops at the first greater name
      {"20040901.456", false, 0, 1, 0, "20040910.123"},  // the extension is part of the name
  };
  for (const Case& C : Cases) {
    Tree.Last();  // start away from the first file
    TFileData* Data = Tree.Find(C.Name);
    if (C.Found) {
      ASSERT_NE(Data, nullptr) << C.Name;
      EXPECT_EQ(Data->FileName(), C.Name);
    } else {
      EXPECT_EQ(Data, nullptr) << C.Name;
    }
    EXPECT_EQ(AtCursor(Tree), C.Cursor) << C.Name;
    EXPECT_EQ(Tree.Index, C.PeriodIndex) << C.Name;
    const TFilePeriod* Period = Tree.Periods[Tree.Index];
    EXPECT_EQ(Period->Index, C.AmendmentIndex) << C.Name;
    EXPECT_EQ(Period->Amendments[Period->Index]->Index, C.RevisionIndex) << C.Name;
  }
}

// ---------------------------------------------------------------- adding and the boxes

TEST_F(DataFolder, ScanSkipsWhatDoesNotParseWithABoxUnlessItIsADotName) {
  TouchAll({"20040900.123", "notes.123", ".hidden.123", "readme.txt", "20040900.abc"});

  TFileCollection Tree("123");
  EXPECT_EQ(Listed(Tree), (std::vector<std::string>{"20040900.123"}));
  ASSERT_EQ(Fake.Boxes.size(), 1u);
  EXPECT_EQ(Fake.Boxes[0].Caption, "KSF Transmittal Software");
  EXPECT_EQ(Fake.Boxes[0].Text, "Skipping file \"notes.123\"");
  EXPECT_EQ(Fake.Boxes[0].Buttons, TMsgButtons::OK);
  EXPECT_EQ(Fake.Beeps, 1);

  // Matching the extension is exact: "ABC" is not "abc", and 456 sees no notes.123.
  TFileCollection Upper("ABC");
  EXPECT_EQ(Upper.Periods.Count(), 0);
  TFileCollection Other("456");
  EXPECT_EQ(Other.Periods.Count(), 0);
  EXPECT_EQ(Fake.Boxes.size(), 1u);
}

// Copies the desktop names beside a report, and anything under a report's name
// that is no transmittal on disk, are told once each with the box and never
// listed: the real files alone make the tree.
TEST_F(DataFolder, ScanListsOnlyTransmittalsUnderTheirOwnNames) {
  struct Case {
    std::string What;
    std::function<void(const std::string&)> Make;  // makes the entry at the path given
    std::string Name;
    bool Listed;  // false: skipped with the box
  };
  const auto Copy = [](const std::string& P) { std::ofstream(P) << "x"; };
  std::vector<Case> Cases = {
      {"a desktop copy", Copy, "20041001 (copy).123", false},
      {"a desktop copy, the other style", Copy, "20041001 - Copy.123", false},
      {"a numbered copy", Copy, "20041001 (1).123", false},
      {"a backup", Copy, "20041001.backup.123", false},
      {"a blank before the dot", Copy, "20041001 .123", false},
      {"a blank after the ID", Copy, "20041001.123 ", false},
      {"a link to a file", [](const std::string& P) { fs::create_symlink("20041000.123", P); }, "20041001.123",
       true},
      {"an empty file", [](const std::string& P) { std::ofstream{P}; }, "20041001.123", true},
      {"a file the system refuses to read", RefusedFile, "20041001.123", true},
      // It may be a report: its reader says why it gives no member.
      {"a link that cannot be followed", MakeUnfollowableLink, "20041001.123", true},
  };
  for (const TNonFile& Kind : NonFiles()) {
    Cases.push_back({std::string(Kind.What) + " at a later month's name", Kind.Make, "20041100.123", false});
    Cases.push_back({std::string(Kind.What) + " at a later revision's name", Kind.Make, "20041001.123", false});
  }
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    fs::remove_all(Root / "Data");
    fs::create_directory(Root / "Data");
    Touch("20041000.123");
    C.Make((Root / "Data" / C.Name).string());
    Fake.Boxes.clear();
    TFileCollection Tree("123");
    if (C.Listed) {
      EXPECT_EQ(Listed(Tree), (std::vector<std::string>{"20041000.123", C.Name}));
      EXPECT_TRUE(Fake.Boxes.empty());
      continue;
    }
    EXPECT_EQ(Listed(Tree), std::vector<std::string>{"20041000.123"});
    EXPECT_EQ(Fake.BoxTexts(), std::vector<std::string>{"Skipping file \"" + C.Name + "\""});
    // The entry is as it was: the scan only looks.
    EXPECT_TRUE(fs::symlink_status(Root / "Data" / C.Name).type() != fs::file_type::not_found);
  }
}

TEST_F(DataFolder, AddFileBoxesAtEachLevel) {
  TouchAll({"20040900.123"});
  TFileCollection Tree("123");
  struct Case {
    const char* Level;
    std::string Name;
    std::string Box;  // "" for none
  };
  const std::vector<Case> Cases = {
      {"collection", "notes.123", "Skipping file \"notes.123\""},
      {"collection", "", ""},
      {"collection", ".", ""},
      {"collection", "..", ""},
      {"collection", ".x", ""},
      {"collection", "20040900.123", ""},  // listed already
      {"collection", "20040900.456", ""},  // same key: the same file
      {"period", "junk", "Invalid file name: junk"},
      {"period", "", "Invalid file name: "},
      {"period", "20040900.123", ""},
      {"nest", "2004090X.123", "Invalid file name: 2004090X.123"},
      // Named for no month: skipped by the scan, refused below it.
      {"collection", "20041300.123", "Skipping file \"20041300.123\""},
      {"period", "20041300.123", "Invalid file name: 20041300.123"},
      {"nest", "00000900.123", "Invalid file name: 00000900.123"},
      {"nest", "20040900.123", ""},
  };
  for (const Case& C : Cases) {
    Fake.Boxes.clear();
    Fake.Beeps = 0;
    const std::string L = C.Level;
    if (L == "collection") Tree.AddFile(C.Name);
    if (L == "period") Tree.Periods[0]->AddFile(C.Name);
    if (L == "nest") Tree.Periods[0]->Amendments[0]->AddFile(C.Name);
    EXPECT_EQ(Listed(Tree), std::vector<std::string>{"20040900.123"}) << C.Level << " " << C.Name;
    if (C.Box.empty()) {
      EXPECT_TRUE(Fake.Boxes.empty()) << C.Level << " " << C.Name;
      EXPECT_EQ(Fake.Beeps, 0) << C.Level << " " << C.Name;
    } else {
      ASSERT_EQ(Fake.Boxes.size(), 1u) << C.Level << " " << C.Name;
      EXPECT_EQ(Fake.Boxes[0].Text, C.Box);
      EXPECT_EQ(Fake.Boxes[0].Caption, "KSF Transmittal Software");
      EXPECT_EQ(Fake.Boxes[0].Buttons, TMsgButtons::OK);
      EXPECT_EQ(Fake.Beeps, 1) << C.Level << " " << C.Name;
    }
  }
}

// A stray copy whose name no report of the program bears (a month outside 1 to
// 12, a year below 1000) is skipped with the box like any name that does not
// parse: it never joins a period or becomes the employer's newest file.
TEST_F(DataFolder, ScanSkipsNamesOfNoMonthWithTheBox) {
  struct Case {
    const char* What;
    std::vector<std::string> Names;
    std::vector<std::string> Listed;
    std::vector<std::string> Skipped;
  };
  const std::vector<Case> Cases = {
      {"month 13 beside October", {"20041000.123", "20041300.123"}, {"20041000.123"}, {"20041300.123"}},
      {"month 13 beside January of the next year",
       {"20041300.123", "20050100.123", "20050101.123"},
       {"20050100.123", "20050101.123"},
       {"20041300.123"}},
      {"months 00 and 99",
       {"20040000.123", "20041000.123", "20049900.123"},
       {"20041000.123"},
       {"20040000.123", "20049900.123"}},
      {"year 0000 alone", {"00001000.123"}, {}, {"00001000.123"}},
      {"years 0999 and 1000", {"09991000.123", "10000900.123"}, {"10000900.123"}, {"09991000.123"}},
      {"a blank for the month's first digit beside October",
       {"20041000.123", "2005 100.123"},
       {"20041000.123"},
       {"2005 100.123"}},
  };
  for (const Case& C : Cases) {
    fs::remove_all(Root / "Data");
    fs::create_directory(Root / "Data");
    TouchAll(C.Names);
    Fake.Boxes.clear();
    Fake.Beeps = 0;
    TFileCollection Tree("123");
    EXPECT_EQ(Listed(Tree), C.Listed) << C.What;
    std::vector<std::string> Boxes;
    for (const std::string& Name : C.Skipped) Boxes.push_back("Skipping file \"" + Name + "\"");
    EXPECT_EQ(Fake.BoxTexts(), Boxes) << C.What;
    for (const TMessageRequest& Box : Fake.Boxes) EXPECT_EQ(Box.Caption, "KSF Transmittal Software");
    EXPECT_EQ(Fake.Beeps, static_cast<int>(C.Skipped.size())) << C.What;
    EXPECT_EQ(NameOf(Tree.Last()), C.Listed.empty() ? "nil" : C.Listed.back()) << C.What;
  }
}

TEST_F(DataFolder, EmptyEmployerIdTakesEveryEmployerAndTheOldestPeriodsId) {
  TouchAll({"20041000.456", "20040900.789", "20040900.456"});
  TFileCollection Tree("");
  EXPECT_EQ(Tree.EmployerID, "456");
  // 20040900.456 and .789 share a key: one file.
  EXPECT_EQ(Listed(Tree), (std::vector<std::string>{"20040900.456", "20041000.456"}));
}

// ---------------------------------------------------------------- new entries

TEST_F(DataFolder, NewAmendmentAppendsTheNextNumberWithoutMovingTheCursor) {
  TouchAll(KFourFiles);
  TFileCollection Tree("123");
  Tree.Find("20040901.123");
  TFilePeriod* September = Tree.Periods[0];

  TFileData* Data = September->NewAmendment();
  ASSERT_NE(Data, nullptr);
  EXPECT_EQ(Data->FileName(), "20040920.123");
  ASSERT_EQ(September->Amendments.Count(), 3);
  EXPECT_EQ(September->Amendments[2]->Amendment, 2);
  ASSERT_EQ(September->Amendments[2]->Revisions.Count(), 1);
  EXPECT_EQ(September->Amendments[2]->Revisions[0], Data);  // owned by the tree
  EXPECT_EQ(AtCursor(Tree), "20040901.123");
  // The editor adds the made name next: nothing changes, and Find sees it.
  Tree.AddFile(Data->FileName());
  EXPECT_EQ(September->Amendments.Count(), 3);
  EXPECT_EQ(Tree.Find("20040920.123"), Data);
  EXPECT_FALSE(fs::exists(Root / "Data" / "20040920.123"));  // nothing written
}

// New numbers come from the files on disk. A file removed by hand leaves a gap,
// and numbering by count would hand out the name of a file that exists, for the
// new file to overwrite it. A number the tree lists but the disk does not hold
// (an amendment left without a member, a revision whose first save failed, a file
// removed by hand) is taken again rather than skipped, and never listed twice.
TEST_F(DataFolder, NewNumbersNeverNameAnExistingFile) {
  struct Case {
    const char* What;
    std::vector<std::string> Scanned;
    std::vector<std::string> AddedAfterScan;    // created on disk by other means
    std::vector<std::string> RemovedAfterScan;  // removed by other means
    std::vector<std::string> ListedOnly;        // added to the tree, never written
    std::string NewAmendment;                   // of September 2004
    uint16_t NextRevision;                      // of September's first amendment
  };
  const std::vector<Case> Cases = {
      {"no gaps", {"20040900.123", "20040901.123", "20040910.123"}, {}, {}, {}, "20040920.123", 2},
      {"revision 1 removed", {"20040900.123", "20040902.123"}, {}, {}, {}, "20040910.123", 3},
      {"amendment 1 removed", {"20040900.123", "20040920.123"}, {}, {}, {}, "20040930.123", 1},
      {"amendment 0 removed", {"20040910.123"}, {}, {}, {}, "20040920.123", 1},
      {"files made after the scan",
       {"20040900.123"},
       {"20040901.123", "20040910.123", "20040920.123"},
       {},
       {},
       "20040930.123",
       2},
      {"a later revision of an amendment made after the scan",
       {"20040900.123"}, {"20040911.123"}, {}, {}, "20040920.123", 1},
      {"only a later revision of an amendment", {"20040900.123", "20040921.123"}, {}, {}, {},
       "20040930.123", 1},
      {"an amendment never written", {"20040900.123"}, {}, {}, {"20040910.123"}, "20040910.123", 1},
      {"a revision never written", {"20040900.123"}, {}, {}, {"20040901.123"}, "20040910.123", 1},
      {"the newest amendment and revision removed after the scan",
       {"20040900.123", "20040901.123", "20040910.123", "20040920.123"},
       {},
       {"20040901.123", "20040920.123"},
       {},
       "20040920.123",
       1},
      {"an amendment never written above the number from disk",
       {"20040900.123"}, {}, {}, {"20040920.123"}, "20040910.123", 1},
      {"an amendment never written, known only by a later revision",
       {"20040900.123"}, {}, {}, {"20040911.123"}, "20040910.123", 1},
  };
  for (const Case& C : Cases) {
    fs::remove_all(Root / "Data");
    fs::create_directory(Root / "Data");
    TouchAll(C.Scanned);
    TFileCollection Tree("123");
    TouchAll(C.AddedAfterScan);
    for (const std::string& Name : C.RemovedAfterScan) fs::remove(Root / "Data" / Name);
    for (const std::string& Name : C.ListedOnly) Tree.AddFile(Name);
    ASSERT_EQ(Tree.Periods.Count(), 1) << C.What;
    TFilePeriod* Period = Tree.Periods[0];
    EXPECT_EQ(Period->Amendments[0]->NextRevisionNumber(), C.NextRevision) << C.What;

    const std::vector<std::string> Before = Listed(Tree);
    TFileData* Data = Period->NewAmendment();
    EXPECT_EQ(Data->FileName(), C.NewAmendment) << C.What;
    EXPECT_FALSE(fs::exists(Root / "Data" / Data->FileName())) << C.What;
    // Listed once, as its amendment's revision 0, whether it was listed before or not.
    int32_t Nests = 0;
    for (const TFileNest* Nest : Period->Amendments)
      if (Nest->Amendment == Data->Amendment) {
        ++Nests;
        EXPECT_EQ(Nest->Revisions[0], Data) << C.What;
      }
    EXPECT_EQ(Nests, 1) << C.What;
    const bool WasListed = std::find(Before.begin(), Before.end(), C.NewAmendment) != Before.end();
    EXPECT_EQ(Listed(Tree).size(), Before.size() + (WasListed ? 0 : 1)) << C.What;
    // The tree stays sorted, so the cursor still walks it in order.
    std::vector<std::string> Walk;
    for (TFileData* D = Tree.First(); D; D = Tree.Next()) Walk.push_back(D->FileName());
    EXPECT_TRUE(std::is_sorted(Walk.begin(), Walk.end())) << C.What;
  }
}

// Only the files on disk tell whether a revision is the newest of its amendment.
TEST_F(DataFolder, LaterRevisionExistsLooksAtTheDiskOnly) {
  TouchAll({"20040900.123", "20040902.123", "20040910.123"});
  struct Case {
    uint16_t Amendment, Revision;
    bool Later;
  };
  const std::vector<Case> Cases = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {0, 9, false},
                                   {1, 0, false}, {2, 0, false}};
  for (const Case& C : Cases)
    EXPECT_EQ(LaterRevisionExists(2004, 9, C.Amendment, C.Revision, "123"), C.Later)
        << C.Amendment << " " << C.Revision;
  EXPECT_FALSE(LaterRevisionExists(2004, 9, 0, 0, "456"));
  EXPECT_FALSE(LaterRevisionExists(2004, 10, 0, 0, "123"));
}

// What lies under a later revision's name: only a transmittal on disk makes the
// revision before it no longer the newest; anything at all there is a number
// that Revise must not take, so that nothing is ever written over it. An entry
// that cannot be looked at may be a transmittal, and counts as one. Words: how
// a refusal names what is there.
TEST_F(DataFolder, ALaterRevisionIsATransmittalButEveryNameTakenIsSkipped) {
  struct Case {
    std::string What;
    std::function<void(const std::string&)> Make;
    bool Later;
    std::string Words;
  };
  std::vector<Case> Cases = {
      {"a file", [](const std::string& P) { std::ofstream(P) << "x"; }, true, "a file"},
      {"an empty file", [](const std::string& P) { std::ofstream{P}; }, true, "a file"},
      {"a link to a file", [](const std::string& P) { fs::create_symlink("20040900.123", P); }, true, "a file"},
      {"a link through a file", [](const std::string& P) { fs::create_symlink("20040900.123/x", P); }, false,
       "a link that leads nowhere"},
      {"a link that cannot be followed", MakeUnfollowableLink, true, "an entry that cannot be looked at"},
  };
  for (const TNonFile& Kind : NonFiles()) Cases.push_back({Kind.What, Kind.Make, false, Kind.DiskWords});
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    fs::remove_all(Root / "Data");
    fs::create_directory(Root / "Data");
    Touch("20040900.123");
    C.Make(DataDir() + "20040901.123");
    EXPECT_EQ(LaterRevisionExists(2004, 9, 0, 0, "123"), C.Later);
    EXPECT_EQ(IsTransmittalOnDisk(DataDir() + "20040901.123"), C.Later);
    EXPECT_TRUE(IsNameTaken(DataDir() + "20040901.123"));
    EXPECT_EQ(DiskEntryWords(DataDir() + "20040901.123"), C.Words);
    TFileCollection Tree("123");
    EXPECT_EQ(Tree.Periods[0]->Amendments[0]->NextRevisionNumber(), 2);
    // A later amendment's name taken the same way is never handed out either.
    fs::rename(Root / "Data" / "20040901.123", Root / "Data" / "20040910.123");
    EXPECT_EQ(Tree.Periods[0]->NextAmendmentNumber(), 2);
  }
  EXPECT_FALSE(IsNameTaken(DataDir() + "20040902.123"));
  EXPECT_EQ(DiskEntryWords(DataDir() + "20040902.123"), "nothing");
}

// Only "no such entry" frees a name. When the folder itself cannot be looked at
// (here its path is longer than the file system allows), nothing can be ruled
// out: the name is taken, and what lies there counts as a transmittal whose
// reader says why it gives no member. A data folder that is a file holds no
// entry at all.
TEST_F(DataFolder, ANameIsFreeOnlyWhenTheFolderSaysNoSuchEntry) {
  struct Case {
    const char* What;
    std::function<std::string(const fs::path&)> Prepare;  // returns the program folder
    TDiskEntry Entry;
    bool Transmittal, Taken;
    std::string Words;
  };
  const std::vector<Case> Cases = {
      {"a folder that cannot be looked at",
       [](const fs::path& R) { return (R / std::string(300, 'f')).string() + "/"; }, TDiskEntry::Unknown, true,
       true, "an entry that cannot be looked at"},
      {"a data folder that is a file",
       [](const fs::path& R) {
         fs::remove_all(R / "Data");
         std::ofstream(R / "Data") << "x";
         return R.string() + "/";
       },
       TDiskEntry::Nothing, false, false, "nothing"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    AppDir = C.Prepare(Root);
    const std::string Path = DataDir() + "20040901.123";
    EXPECT_EQ(DiskEntryAt(Path), C.Entry);
    EXPECT_EQ(IsTransmittalOnDisk(Path), C.Transmittal);
    EXPECT_EQ(IsNameTaken(Path), C.Taken);
    EXPECT_EQ(DiskEntryWords(Path), C.Words);
  }
}

// A month New meant to write but could not is dropped once another month is
// shown, and with it only the newest months of which no file is on disk.
TEST_F(DataFolder, UnwrittenMonthsAreDroppedFromTheEnd) {
  TouchAll({"20040900.123", "20041000.123"});
  TFileCollection Tree("123");
  Tree.AddFile("20041100.123");  // New's report, never written
  Tree.DropUnwrittenPeriods(2004, 11);  // still shown
  EXPECT_EQ(Listed(Tree), (std::vector<std::string>{"20040900.123", "20041000.123", "20041100.123"}));
  Tree.Last();
  Tree.DropUnwrittenPeriods(2004, 10);
  EXPECT_EQ(Listed(Tree), (std::vector<std::string>{"20040900.123", "20041000.123"}));
  EXPECT_EQ(NameOf(Tree.Find("20041000.123")), "20041000.123");
  EXPECT_EQ(Tree.Next(), nullptr);

  // A month whose files were removed by hand goes too, from the newest down to
  // the month shown; one before it stays, and so does one that has a file.
  fs::remove(Root / "Data" / "20041000.123");
  fs::remove(Root / "Data" / "20040900.123");
  Tree.AddFile("20041100.123");
  Tree.DropUnwrittenPeriods(2004, 9);
  EXPECT_EQ(Listed(Tree), std::vector<std::string>{"20040900.123"});
  Touch("20041000.123");
  Tree.AddFile("20041000.123");
  Tree.AddFile("20041100.123");
  Tree.DropUnwrittenPeriods(2004, 9);
  EXPECT_EQ(Listed(Tree), (std::vector<std::string>{"20040900.123", "20041000.123"}));
}

// A later month stays while any of its files, of any amendment or revision, is a
// transmittal on disk: a revision whose first save failed, or a report removed
// by hand, leaves it the last month. One under whose names lies no transmittal
// (a folder or a link to nothing put there since) goes.
TEST_F(DataFolder, AMonthStaysWhileAnyOfItsFilesIsATransmittal) {
  struct Case {
    const char* What;
    std::vector<std::string> Listed;  // of November, besides October on disk
    std::vector<std::string> OnDisk;  // made after the scan
    std::function<void(const fs::path&)> Other;  // put under November's report name, if any
    bool Stays;
  };
  const auto Folder = [](const fs::path& P) { fs::create_directory(P); };
  const auto ToNothing = [](const fs::path& P) { fs::create_symlink("no-such-file", P); };
  const auto ToFile = [](const fs::path& P) { fs::create_symlink("20041000.123", P); };
  const std::vector<Case> Cases = {
      {"a revision never written after the report", {"20041100.123", "20041101.123"}, {"20041100.123"}, {}, true},
      {"the report removed, its revision on disk", {"20041100.123", "20041101.123"}, {"20041101.123"}, {}, true},
      {"the report removed, an amendment on disk", {"20041100.123", "20041110.123"}, {"20041110.123"}, {}, true},
      {"a later amendment never written", {"20041100.123", "20041110.123", "20041111.123"}, {"20041100.123"}, {},
       true},
      {"a folder under the report's name", {"20041100.123"}, {}, Folder, false},
      {"a link to nothing under the report's name", {"20041100.123"}, {}, ToNothing, false},
      {"a link to a file under the report's name", {"20041100.123"}, {}, ToFile, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    fs::remove_all(Root / "Data");
    fs::create_directory(Root / "Data");
    Touch("20041000.123");
    TFileCollection Tree("123");
    for (const std::string& Name : C.Listed) Tree.AddFile(Name);
    TouchAll(C.OnDisk);
    if (C.Other) C.Other(Root / "Data" / "20041100.123");
    Tree.DropUnwrittenPeriods(2004, 10);
    std::vector<std::string> Expected = {"20041000.123"};
    if (C.Stays) Expected.insert(Expected.end(), C.Listed.begin(), C.Listed.end());
    EXPECT_EQ(Listed(Tree), Expected);
  }
}

TEST_F(DataFolder, NewRevisionAppendsTheNextNumber) {
  TouchAll({"20040900.123", "20040901.123"});
  TFileCollection Tree("123");
  TFileNest* Nest = Tree.Periods[0]->Amendments[0];
  Nest->First();
  TFileData* Data = Nest->NewRevision();
  EXPECT_EQ(Data->FileName(), "20040902.123");
  EXPECT_EQ(Nest->Revisions.Count(), 3);
  EXPECT_EQ(Nest->Revisions[2], Data);
  EXPECT_EQ(Nest->Index, 0);
}

TEST_F(DataFolder, TheEleventhAmendmentHasNoName) {
  std::vector<std::string> Ten;
  for (int a = 0; a < 10; ++a) Ten.push_back(MakeFileName(2004, 9, a, 0, "123"));
  TouchAll(Ten);
  TFileCollection Tree("123");
  TFileData* Data = Tree.Periods[0]->NewAmendment();
  EXPECT_EQ(Data->Amendment, 10);
  EXPECT_EQ(Data->FileName(), "");
}

// ---------------------------------------------------------------- AppDir

class ProgramFolder : public ::testing::Test {
 protected:
  void SetUp() override { Saved = AppDir; }
  void TearDown() override { AppDir = Saved; }
  std::string Saved;
};

TEST_F(ProgramFolder, IsTheFolderOfTheProgramPathWithATrailingSlash) {
  struct Case {
    std::string ProgramPath, AppDir;
  };
  const std::vector<Case> Cases = {
      {"/opt/ksf/KSFTransGen", "/opt/ksf/"},
      {"/KSFTransGen", "/"},
      {"/home/clerk/My Programs/ksf/KSFTransGen", "/home/clerk/My Programs/ksf/"},
      {"", ""},  // the path cannot be read
  };
  for (const Case& C : Cases) {
    TFakeEnv Fake;
    Fake.ProgramPathValue = C.ProgramPath;
    PFilesInitialization();
    EXPECT_EQ(AppDir, C.AppDir) << C.ProgramPath;
    EXPECT_EQ(DataDir(), C.AppDir + "Data/") << C.ProgramPath;
  }
}

TEST_F(ProgramFolder, FollowsTheRunningProgramNotTheCurrentFolder) {
  const fs::path Exe = fs::canonical("/proc/self/exe");
  const fs::path Cwd = fs::current_path();
  fs::current_path(fs::temp_directory_path());
  PFilesInitialization();  // the real environment
  fs::current_path(Cwd);
  EXPECT_EQ(AppDir, Exe.parent_path().string() + "/");
}
