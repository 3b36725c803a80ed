// What the data folder holds, and only that, decides which files the form
// lists, which month is the employer's last and what New, Amend and Revise
// make: a copy the desktop names beside a report, a month New could not write,
// a folder or a link under a report's name.

#include <sys/stat.h>
#include <unistd.h>


#include "FailingDisk.h"
#include "TransFormFixture.h"

namespace {

namespace fs = std::filesystem;

// Count members of distinct SSNs and names.
std::vector<TTestMember> Roster(int Count) {
  static const char* const Names[] = {"Adams", "Baker", "Clark", "Davis", "Evans", "Frank", "Grant"};
  std::vector<TTestMember> Members;
  for (int I = 0; I < Count; ++I) Members.push_back(Member(std::to_string(111111111 * (I + 1)), Names[I]));
  return Members;
}

std::vector<std::string> RosterNames(int Count) {
  std::vector<std::string> Names;
  for (const TTestMember& M : Roster(Count)) Names.push_back(M.Last);
  return Names;
}

// What lies under a name, as lstat tells it, and where a link leads: to compare
// before and after.
std::string Entry(const std::string& Path) {
  struct stat Info {};
  if (::lstat(Path.c_str(), &Info) != 0) return "nothing";
  std::string Text = std::to_string(Info.st_mode) + " " + std::to_string(Info.st_ino);
  if (S_ISLNK(Info.st_mode)) Text += " -> " + fs::read_symlink(Path).string();
  return Text;
}

const char* const NewQuestion =
    "A new report will be created for the next month.\r\n"
    "You will not be able to make revisions for the current month!\r\n"
    "Continue?";

}  // namespace

class TestVMainDataFolder : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitializeTransmittalUnits(); }
  void cleanupTestCase() { FinalizeTransmittalUnits(); }
  void init() {
    Env = std::make_unique<TFakeEnv>();
    Env->SetToday(2004, 11, 29);
  }
  void cleanup() { Env.reset(); }

  // A copy of a report kept in the folder under a name the desktop gives it is
  // told of once and never listed: the newest real file opens, writable, and
  // New builds November on it, never on an older revision, and never refuses
  // for want of a file named after the copy.
  void ACopyNeverStandsInForTheRealFile_data() {
    QTest::addColumn<QStringList>("Real");  // oldest first; file i holds 2 + i members
    QTest::addColumn<QString>("Copy");
    QTest::addColumn<QString>("Of");
    QTest::addColumn<bool>("OriginalRemoved");  // the copy is all that is left of it
    QTest::addColumn<QString>("Newest");
    const QStringList Revisions = {"20041000.123", "20041001.123"};
    const QStringList Months = {"20040900.123", "20041000.123"};
    for (const char* Copy : {"20041001 (copy).123", "20041001 - Copy.123", "20041001 (1).123",
                             "20041001(1).123", "20041001.backup.123", "20041001 .123", "20041001.123 "})
      QTest::newRow(Copy) << Revisions << Copy << "20041001.123" << false << "20041001.123";
    QTest::newRow("a copy of the month's report beside September")
        << Months << "20041000 (copy).123" << "20041000.123" << false << "20041000.123";
    QTest::newRow("a copy left where its original was removed")
        << Revisions << "20041001 - Copy.123" << "20041001.123" << true << "20041000.123";
  }
  void ACopyNeverStandsInForTheRealFile() {
    QFETCH(QStringList, Real);
    QFETCH(QString, Copy);
    QFETCH(QString, Of);
    QFETCH(bool, OriginalRemoved);
    QFETCH(QString, Newest);
    TTestFolder Folder;
    for (int I = 0; I < Real.size(); ++I) Folder.Write(Real[I].toStdString(), Roster(2 + I));
    const std::string CopyPath = Folder.Path(Copy.toStdString());
    fs::copy_file(Folder.Path(Of.toStdString()), CopyPath);
    if (OriginalRemoved) {
      fs::remove(Folder.Path(Of.toStdString()));
      Real.removeAll(Of);
    }
    const std::string CopyBytes = Folder.Read(Copy.toStdString());
    const int NewestMembers = 2 + static_cast<int>(Real.indexOf(Newest));

    TOpenForm Form;
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{"Skipping file \"" + Copy.toStdString() + "\""});
    QCOMPARE(OpenName(), Newest.toStdString());
    QCOMPARE(Trans->Details.Count(), NewestMembers);
    QCOMPARE(Form->pnlEmpId->text(), QString("123"));
    QVERIFY(!ReadOnlyMode);
    QVERIFY(Form->bbnNew->isEnabled() && Form->bbnAmend->isEnabled() && Form->bbnRevise->isEnabled());
    std::vector<std::string> Listed;
    for (const QString& Name : Real) Listed.push_back(Name.toStdString());
    QCOMPARE(TreeNames(), Listed);

    Env->Boxes.clear();
    Env->Answers = {mrYes};
    QTest::mouseClick(Form->bbnNew, Qt::LeftButton);
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{NewQuestion});
    QCOMPARE(OpenName(), std::string("20041100.123"));
    QCOMPARE(LastNamesOnDisk(Folder, "20041100.123"), RosterNames(NewestMembers));
    QVERIFY(!ReadOnlyMode);
    QCOMPARE(Folder.Read(Copy.toStdString()), CopyBytes);
  }

  // Amend and Revise beside a copy number past the real files, and make a new
  // file: never the existing one opened as if it were new.
  void AmendAndReviseBesideACopyMakeTheNextNumber_data() {
    QTest::addColumn<QStringList>("Real");
    QTest::addColumn<QString>("Copy");
    QTest::addColumn<QString>("Command");
    QTest::addColumn<QString>("Made");
    QTest::newRow("Amend beside a copy of the report")
        << QStringList{"20041000.123", "20041010.123"} << "20041000 (copy).123" << "Amend" << "20041020.123";
    QTest::newRow("Amend beside a copy of the amendment")
        << QStringList{"20041000.123", "20041010.123"} << "20041010 - Copy.123" << "Amend" << "20041020.123";
    QTest::newRow("Revise beside a copy of the report")
        << QStringList{"20041000.123", "20041001.123"} << "20041000 (copy).123" << "Revise" << "20041002.123";
    QTest::newRow("Revise beside a copy of the revision")
        << QStringList{"20041000.123", "20041001.123"} << "20041001 (copy).123" << "Revise" << "20041002.123";
  }
  void AmendAndReviseBesideACopyMakeTheNextNumber() {
    QFETCH(QStringList, Real);
    QFETCH(QString, Copy);
    QFETCH(QString, Command);
    QFETCH(QString, Made);
    TTestFolder Folder;
    for (int I = 0; I < Real.size(); ++I) Folder.Write(Real[I].toStdString(), Roster(2 + I));
    fs::copy_file(Folder.Path(Real[0].toStdString()), Folder.Path(Copy.toStdString()));
    TOpenForm Form;
    QCOMPARE(OpenName(), Real.last().toStdString());
    const std::string Before = Folder.Read(Real.last().toStdString());
    Env->Boxes.clear();
    Env->Answers = {mrYes};
    QTest::mouseClick(Command == "Amend" ? Form->bbnAmend : Form->bbnRevise, Qt::LeftButton);
    QCOMPARE(Env->BoxTexts().size(), size_t(1));  // the question alone
    QCOMPARE(OpenName(), Made.toStdString());
    QVERIFY(!ReadOnlyMode);
    if (Command == "Amend") {
      QCOMPARE(Trans->Details.Count(), 0);
      QVERIFY(!Folder.Exists(Made.toStdString()));
    } else {
      QCOMPARE(LastNamesOnDisk(Folder, Made.toStdString()), RosterNames(3));
    }
    QCOMPARE(Folder.Read(Real.last().toStdString()), Before);
  }

  // Should the number Amend or Revise reaches name a file on disk all the same
  // (here the tree is made to carry the copy's ID, as it did when it took a
  // copy's characters 10-12 for the employer), the command is refused with a
  // box that names the file, and nothing is opened or written: the open file,
  // a later revision than the one refused, stays open.
  void ANumberThatNamesAFileOnDiskIsRefused_data() {
    QTest::addColumn<QString>("Command");
    QTest::addColumn<QString>("Refusal");
    QTest::newRow("Amend") << "Amend"
                           << "The Data folder already holds 20041010.123 (a file). The new amendment was not "
                              "made, so that nothing is written over it.";
    QTest::newRow("Revise") << "Revise"
                            << "The Data folder already holds 20041011.123 (a file). The new revision was not "
                               "made, so that nothing is written over it.";
  }
  void ANumberThatNamesAFileOnDiskIsRefused() {
    QFETCH(QString, Command);
    QFETCH(QString, Refusal);
    TTestFolder Folder;
    Folder.Write("20041000.123", Roster(2));
    Folder.Write("20041010.123", Roster(3));
    Folder.Write("20041011.123", Roster(4));
    Folder.Write("20041012.123", Roster(5));
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20041012.123"));
    TFilePeriod* October = Files->Periods[0];
    October->EmployerID = "(co";
    for (TFileNest* Nest : October->Amendments) Nest->EmployerID = "(co";
    const QStringList Disk = FilesOnDisk();
    const std::string Open = Folder.Read("20041012.123");
    Env->Boxes.clear();
    Env->Answers = {mrYes};
    QTest::mouseClick(Command == "Amend" ? Form->bbnAmend : Form->bbnRevise, Qt::LeftButton);
    QCOMPARE(Env->BoxTexts().size(), size_t(2));  // the question, then the refusal alone
    QCOMPARE(Env->BoxTexts().back(), Refusal.toStdString());
    QCOMPARE(OpenName(), std::string("20041012.123"));
    QCOMPARE(Form->lblAmend->text(), QString("1"));
    QCOMPARE(Form->lblRevision->text(), QString("2"));
    QCOMPARE(Trans->Details.Count(), 5);
    QVERIFY(!ReadOnlyMode);
    QVERIFY(!Form->FEditing);
    QCOMPARE(FilesOnDisk(), Disk);
    QCOMPARE(Folder.Read("20041012.123"), Open);
    QCOMPARE(TreeNames(),
             (std::vector<std::string>{"20041000.123", "20041010.123", "20041011.123", "20041012.123"}));
  }

  // New refused by the disk leaves November on screen only. Once the clerk
  // leaves it (Cancel, then Prior; No to the save question; or Exit and a new
  // start), October, the newest month on disk, is the last month again:
  // editable, with New offered, November gone from the files menu, and New
  // makes November again.
  void AMonthNeverWrittenIsNotTheLastOnceLeft_data() {
    QTest::addColumn<int>("Fault");
    QTest::addColumn<QString>("Leave");
    for (TWriteFault Fault : {TWriteFault::Raised, TWriteFault::Short})
      for (const char* Leave : {"Cancel, then Prior", "Prior, No", "Exit, No, restart"})
        QTest::newRow(qPrintable(QString(FaultName(Fault)) + ": " + Leave)) << int(Fault) << Leave;
  }
  void AMonthNeverWrittenIsNotTheLastOnceLeft() {
    QFETCH(int, Fault);
    QFETCH(QString, Leave);
    TTestFolder Folder;
    Folder.Write("20040900.123", Roster(1));
    Folder.Write("20041000.123", Roster(3));
    auto Form = std::make_unique<TOpenForm>();
    Env->Answers = {mrYes};
    {
      TFailingDisk Disk(static_cast<TWriteFault>(Fault));
      QTest::mouseClick((*Form)->bbnNew, Qt::LeftButton);
    }
    QCOMPARE(OpenName(), std::string("20041100.123"));
    QVERIFY(!Folder.Exists("20041100.123"));
    QVERIFY((*Form)->bbnSave->isEnabled());
    QVERIFY(!ReadOnlyMode);

    if (Leave == "Cancel, then Prior") {
      QTest::mouseClick((*Form)->bbnCancel, Qt::LeftButton);
      QCOMPARE(OpenName(), std::string("20041100.123"));
      QTest::mouseClick((*Form)->dbnPrev->Button(nbPrior), Qt::LeftButton);
    } else if (Leave == "Prior, No") {
      Env->Boxes.clear();
      Env->Answers = {mrNo};
      QTest::mouseClick((*Form)->dbnPrev->Button(nbPrior), Qt::LeftButton);
      QCOMPARE(Env->BoxTexts().front(), std::string("Data modified! Save?"));
    } else {
      Env->Boxes.clear();
      Env->Answers = {mrNo};
      QTest::mouseClick((*Form)->bbnExit, Qt::LeftButton);
      QCOMPARE(Env->BoxTexts().front(), std::string("Data modified! Save?"));
      QVERIFY((*Form).Form.isNull() || !(*Form)->isVisible());
      Form.reset();
      QCOMPARE(FilesOnDisk(), QStringList({"20040900.123", "20041000.123"}));
      Form = std::make_unique<TOpenForm>();
    }
    TfrmTrans* F = Form->Form.data();
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QCOMPARE(Trans->Details.Count(), 3);
    QVERIFY(!ReadOnlyMode);
    QCOMPARE(F->StatusBar->PanelText(2), std::string());
    QVERIFY(F->bbnNew->isEnabled() && F->bbnAmend->isEnabled() && F->bbnRevise->isEnabled());
    QCOMPARE(TreeNames(), (std::vector<std::string>{"20040900.123", "20041000.123"}));
    QCOMPARE(F->pmnFiles->Items.Count(), 2);
    QCOMPARE(F->pmnFiles->Items.Items(0)->Caption, std::string("October, 2004"));

    // No navigation changes it: Next has nowhere to go, and the first file and
    // back leave October the last month.
    QTest::mouseClick(F->dbnNext->Button(nbNext), Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QTest::mouseClick(F->dbnPrev->Button(nbFirst), Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20040900.123"));
    QVERIFY(ReadOnlyMode);  // an earlier month
    QVERIFY(!F->bbnNew->isEnabled());
    QTest::mouseClick(F->dbnNext->Button(nbLast), Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QVERIFY(F->bbnNew->isEnabled());

    Env->Boxes.clear();
    Env->Answers = {mrYes};
    QTest::mouseClick(F->bbnNew, Qt::LeftButton);
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{NewQuestion});
    QCOMPARE(OpenName(), std::string("20041100.123"));
    QCOMPARE(LastNamesOnDisk(Folder, "20041100.123"), RosterNames(3));
    QCOMPARE(TreeNames(), (std::vector<std::string>{"20040900.123", "20041000.123", "20041100.123"}));
  }

  // A revision Revise could not write leaves its month the last once the clerk
  // leaves it: the month's report is on disk. October stays an earlier month,
  // read-only with New withheld, and November is listed with both files.
  void AMonthWithAFileOnDiskStaysTheLast_data() {
    QTest::addColumn<int>("Fault");
    for (TWriteFault Fault : {TWriteFault::Raised, TWriteFault::Short})
      QTest::newRow(FaultName(Fault)) << int(Fault);
  }
  void AMonthWithAFileOnDiskStaysTheLast() {
    QFETCH(int, Fault);
    TTestFolder Folder;
    Folder.Write("20040900.123", Roster(1));
    Folder.Write("20041000.123", Roster(3));
    Folder.Write("20041100.123", Roster(2));
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20041100.123"));
    Env->Answers = {mrYes};
    {
      TFailingDisk Disk(static_cast<TWriteFault>(Fault));
      QTest::mouseClick(Form->bbnRevise, Qt::LeftButton);
    }
    QCOMPARE(OpenName(), std::string("20041101.123"));
    QVERIFY(!Folder.Exists("20041101.123"));

    Env->Boxes.clear();
    Env->Answers = {mrNo};
    QTest::mouseClick(Form->dbnPrev->Button(nbFirst), Qt::LeftButton);
    QCOMPARE(Env->BoxTexts().front(), std::string("Data modified! Save?"));
    QCOMPARE(OpenName(), std::string("20040900.123"));
    QCOMPARE(TreeNames(),
             (std::vector<std::string>{"20040900.123", "20041000.123", "20041100.123", "20041101.123"}));
    QCOMPARE(Form->pmnFiles->Items.Count(), 3);
    QTest::mouseClick(Form->dbnNext->Button(nbNext), Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QVERIFY(ReadOnlyMode);
    QVERIFY(!Form->bbnNew->isEnabled());
    QTest::mouseClick(Form->dbnNext->Button(nbNext), Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041100.123"));
    QCOMPARE(Trans->Details.Count(), 2);
    QVERIFY(!ReadOnlyMode);
  }

  // A folder, a pipe, a link to nothing, a link loop, or a link to a device or
  // a folder, named like a later month or a later revision is told of at the
  // start and never listed: the real file (October's, or December's beside next
  // January's name) is the newest, writable, with New, Amend and Revise offered.
  // Nothing is ever written over the entry or through the link: Revise takes the
  // number after it, and New, whose report would bear its name, is refused with
  // a box that says what is there.
  void ANonFileUnderAReportsNameBlocksNothing_data() {
    QTest::addColumn<int>("Kind");  // in NonFiles()
    QTest::addColumn<QString>("Real");
    QTest::addColumn<QString>("Name");
    for (int K = 0; K < int(NonFiles().size()); ++K) {
      const QString What = NonFiles()[size_t(K)].What;
      QTest::newRow(qPrintable(What + " at a later month's name")) << K << "20041000.123" << "20041100.123";
      QTest::newRow(qPrintable(What + " at a later revision's name")) << K << "20041000.123" << "20041001.123";
      QTest::newRow(qPrintable(What + " at next January's name beside December"))
          << K << "20041200.123" << "20050100.123";
    }
  }
  void ANonFileUnderAReportsNameBlocksNothing() {
    QFETCH(int, Kind);
    QFETCH(QString, Real);
    QFETCH(QString, Name);
    const TNonFile& NonFile = NonFiles()[size_t(Kind)];
    TTestFolder Folder;
    Folder.Write(Real.toStdString(), Roster(2));
    const std::string Path = Folder.Path(Name.toStdString());
    NonFile.Make(Path);
    const std::string Before = Entry(Path);
    const QStringList Disk = FilesOnDisk();

    TOpenForm Form;
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{"Skipping file \"" + Name.toStdString() + "\""});
    QCOMPARE(OpenName(), Real.toStdString());
    QCOMPARE(Trans->Details.Count(), 2);
    QVERIFY(!ReadOnlyMode);
    QCOMPARE(Form->StatusBar->PanelText(2), std::string());
    QVERIFY(Form->bbnNew->isEnabled() && Form->bbnAmend->isEnabled() && Form->bbnRevise->isEnabled());
    QCOMPARE(TreeNames(), std::vector<std::string>{Real.toStdString()});
    QCOMPARE(Form->pmnFiles->Items.Count(), 1);

    Env->Boxes.clear();
    Env->Answers = {mrYes};
    if (Name == "20041001.123") {
      QTest::mouseClick(Form->bbnRevise, Qt::LeftButton);
      QCOMPARE(OpenName(), std::string("20041002.123"));
      QCOMPARE(LastNamesOnDisk(Folder, "20041002.123"), RosterNames(2));
      QVERIFY(!ReadOnlyMode);
      QVERIFY(!fs::exists(Folder.Path("no-such-file")));
      // The month is built on the newest revision on disk.
      Env->Answers = {mrYes};
      QTest::mouseClick(Form->bbnNew, Qt::LeftButton);
      QCOMPARE(OpenName(), std::string("20041100.123"));
      QCOMPARE(LastNamesOnDisk(Folder, "20041100.123"), RosterNames(2));
    } else {
      QTest::mouseClick(Form->bbnNew, Qt::LeftButton);
      QCOMPARE(Env->BoxTexts(),
               (std::vector<std::string>{NewQuestion, "The Data folder already holds " + Name.toStdString() + " (" +
                                                          std::string(NonFile.DiskWords) +
                                                          "). The new report was not made, so that nothing is "
                                                          "written over it."}));
      QCOMPARE(OpenName(), Real.toStdString());
      QVERIFY(!ReadOnlyMode);
      QVERIFY(Form->bbnNew->isEnabled());
      QCOMPARE(TreeNames(), std::vector<std::string>{Real.toStdString()});
      QCOMPARE(FilesOnDisk(), Disk);
    }
    QCOMPARE(Entry(Path), Before);
  }

 private:
  std::unique_ptr<TFakeEnv> Env;
};

QTEST_MAIN(TestVMainDataFolder)
#include "test_VMain_DataFolder.moc"
