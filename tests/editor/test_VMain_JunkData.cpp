// Entries of the data folder that are not readable transmittals (an empty file,
// a folder, garbage, another employer's header) must not steer the form away
// from the employer whose files it walks.

#include <QDir>
#include <sys/stat.h>
#include <unistd.h>

#include "TransFormFixture.h"

class TestVMainJunkData : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitializeTransmittalUnits(); }
  void cleanupTestCase() { FinalizeTransmittalUnits(); }
  void init() {
    Env = std::make_unique<TFakeEnv>();
    Env->SetToday(2004, 11, 15);
  }
  void cleanup() { Env.reset(); }

  // The newest file reads no header; stepping back must still reach the
  // employer's real file, with its members, under its own name. (Anything but a
  // file under such a name is not listed at all: test_VMain_DataFolder.)
  void UnreadableNewestEntryDoesNotHideTheEmployersFiles_data() {
    QTest::addColumn<QString>("Kind");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("NUL bytes") << "nul";
  }
  void UnreadableNewestEntryDoesNotHideTheEmployersFiles() {
    QFETCH(QString, Kind);
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    const std::string Junk = Folder.Path("20040901.123");
    {
      std::ofstream Out(Junk, std::ios::binary);
      if (Kind == "garbage") Out << "\x01\xff garbage that is no transmittal \x80\r\n";
      if (Kind == "nul") Out << std::string(400, '\0');
    }
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20040901.123"));
    Form->dbnPrev->BtnClick(nbPrior);
    QCOMPARE(OpenName(), std::string("20040900.123"));
    QCOMPARE(Trans->Details.Count(), 1);
    QCOMPARE(Form->pnlEmpId->text(), QString("123"));
  }

  // Anything under a listed transmittal's name that is not a regular file (put
  // there since the folder was read) holds no members to read: opened, it is
  // shown read-only with the notice, never as an empty file that a save would
  // write over, and it stays as it was.
  void NonFileEntryIsShownReadOnlyWithTheNotice_data() {
    QTest::addColumn<QString>("Kind");
    QTest::addColumn<QString>("Notice");
    const QString NotAFile = "The file 20040901.123 is not a regular file. It is shown read-only and without "
                             "members, so that no save writes over it.";
    const QString NotRead = "The file 20040901.123 could not be read completely. It is shown read-only, so "
                            "that a save cannot drop the members that were not read.";
    QTest::newRow("folder") << "folder" << NotAFile;
    QTest::newRow("link loop") << "loop" << NotRead;
    QTest::newRow("link to nothing") << "dangling" << NotRead;
    QTest::newRow("pipe") << "pipe" << NotAFile;
    // Its target's name is longer than any the file system allows: the look-up
    // fails as in a folder that may not be searched.
    QTest::newRow("link that cannot be followed") << "unfollowable" << NotRead;
  }
  void NonFileEntryIsShownReadOnlyWithTheNotice() {
    QFETCH(QString, Kind);
    QFETCH(QString, Notice);
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    Folder.Write("20040901.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    Form->dbnPrev->BtnClick(nbPrior);
    QCOMPARE(OpenName(), std::string("20040900.123"));
    Env->Boxes.clear();
    const std::string Entry = Folder.Path("20040901.123");
    QVERIFY(QFile::remove(QString::fromStdString(Entry)));
    if (Kind == "folder") QVERIFY(QDir().mkpath(QString::fromStdString(Entry)));
    if (Kind == "loop") QCOMPARE(::symlink("20040901.123", Entry.c_str()), 0);
    if (Kind == "dangling") QCOMPARE(::symlink("no-such-file", Entry.c_str()), 0);
    if (Kind == "pipe") QCOMPARE(::mkfifo(Entry.c_str(), 0600), 0);
    if (Kind == "unfollowable") QCOMPARE(::symlink(std::string(300, 'n').c_str(), Entry.c_str()), 0);
    struct stat Before {};
    QCOMPARE(::lstat(Entry.c_str(), &Before), 0);

    Form->dbnNext->BtnClick(nbNext);
    QCOMPARE(OpenName(), std::string("20040901.123"));
    QVERIFY(ReadOnlyMode);
    QCOMPARE(Form->StatusBar->PanelText(2), std::string("Read Only"));
    QCOMPARE(Trans->Details.Count(), 0);
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{Notice.toStdString()});
    QTest::keyClick(Form->edtEmployerName, Qt::Key_X);
    QVERIFY(!Form->FEditing);
    QVERIFY(!Form->bbnSave->isEnabled());
    struct stat After {};
    QCOMPARE(::lstat(Entry.c_str(), &After), 0);
    QCOMPARE(After.st_mode, Before.st_mode);
  }

  // A file copied in from another employer carries that employer's ID in its
  // header; moving on from it must not open, and so later overwrite, that
  // employer's files.
  void ForeignHeaderDoesNotLeadIntoAnotherEmployersFiles() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    Folder.Write("20040900.456", {Member("999999999", "Other")}, "Other School");
    Folder.Write("20040901.456", {Member("888888888", "Copied")}, "Other School");
    std::filesystem::rename(Folder.Path("20040901.456"), Folder.Path("20040901.123"));
    const std::string Foreign = Folder.Read("20040900.456");
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20040901.123"));
    Form->dbnPrev->BtnClick(nbPrior);
    QCOMPARE(OpenName(), std::string("20040900.123"));
    QCOMPARE(Trans->Details[0]->GetAsString(fnLastName).substr(0, 5), std::string("Adams"));
    QCOMPARE(Folder.Read("20040900.456"), Foreign);
  }

  // A copy named for no month (month 13 or 00, a year below 1000) is skipped
  // with the box when the folder is read: it never becomes the newest file,
  // October's report opens writable with New offered, and alone it leaves the
  // employer without a file to open.
  void AFileNamedForNoMonthIsSkipped_data() {
    QTest::addColumn<QString>("Stray");
    QTest::addColumn<bool>("WithOctober");
    QTest::newRow("month 13 beside October") << "20041300.123" << true;
    QTest::newRow("month 00 beside October") << "20040000.123" << true;
    QTest::newRow("year 0999 beside October") << "09991000.123" << true;
    QTest::newRow("year 0000 alone") << "00001000.123" << false;
  }
  void AFileNamedForNoMonthIsSkipped() {
    QFETCH(QString, Stray);
    QFETCH(bool, WithOctober);
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    std::filesystem::copy_file(Folder.Path("20041000.123"), Folder.Path(Stray.toStdString()));
    if (!WithOctober) std::filesystem::remove(Folder.Path("20041000.123"));
    TOpenForm Form;
    const std::string Skipping = "Skipping file \"" + Stray.toStdString() + "\"";
    QVERIFY(!Env->Boxes.empty());
    QCOMPARE(Env->Boxes[0].Text, Skipping);
    QCOMPARE(Env->Boxes[0].Caption, std::string("KSF Transmittal Software"));
    if (!WithOctober) {
      QCOMPARE(Env->BoxTexts().at(1), std::string("No file to process!"));
      QCOMPARE(FilesOnDisk(), QStringList({Stray}));
      return;
    }
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{Skipping});
    QCOMPARE(Env->Beeps, 1);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QCOMPARE(Form->edtMonthYear->text(), QString("October, 2004"));
    QCOMPARE(Form->lblPeriod->text(), QString("2"));
    QVERIFY(!ReadOnlyMode);
    QVERIFY(Form->bbnNew->isEnabled());
    Env->Answers = {mrYes};
    QTest::mouseClick(Form->bbnNew, Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041100.123"));
    QVERIFY(Folder.Exists("20041100.123"));
  }

 private:
  std::unique_ptr<TFakeEnv> Env;
};

QTEST_MAIN(TestVMainJunkData)
#include "test_VMain_JunkData.moc"
