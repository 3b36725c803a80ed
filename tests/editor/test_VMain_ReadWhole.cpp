// Opening a file never changes it behind the clerk's back: a file that holds
// more than the program read is shown read-only and never written, and a file
// read whole whose missing codes cannot be written back is shown whole.

#include <sys/stat.h>

#include <memory>

#include "FailingDisk.h"
#include "TransFormFixture.h"

namespace {

// Every entry of the data folder, hidden ones included.
QStringList DataEntries() {
  return QDir(QString::fromStdString(AppDir + "Data")).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace

class TestVMainReadWhole : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitializeTransmittalUnits(); }
  void cleanupTestCase() { FinalizeTransmittalUnits(); }
  void init() {
    Env = std::make_unique<TFakeEnv>();
    Env->SetToday(2004, 11, 15);
  }
  void cleanup() { Env.reset(); }

  // Three members, the trailer, and then one more member line (SSN
  // 100-00-0007). A rewrite would drop that member from the disk, whether the
  // load's defaults or a save made it.
  void AFileWithAMemberAfterItsTrailerIsNeverWritten_data() {
    QTest::addColumn<bool>("BlankGender");
    QTest::newRow("a member with a blank gender") << true;
    QTest::newRow("no blank code") << false;
  }
  void AFileWithAMemberAfterItsTrailerIsNeverWritten() {
    QFETCH(bool, BlankGender);
    TTestFolder Folder;
    TTestMember Baker = Member("100000002", "Baker");
    if (BlankGender) Baker.Gender = "";
    Folder.Write("20041000.123",
                 {Member("100000001", "Adams"), Baker, Member("100000003", "Clark"), Member("100000007", "Grant")});
    const std::string Written = Folder.Read("20041000.123");
    const size_t ThreeMembers = 54 + 3 * 328;
    const std::string Bytes =
        Written.substr(0, ThreeMembers) + Written.substr(ThreeMembers + 328) + Written.substr(ThreeMembers, 328);
    QCOMPARE(Bytes.size(), size_t(1466));
    WriteBytes(Folder.Path("20041000.123"), Bytes);

    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QVERIFY(ReadOnlyMode);
    QCOMPARE(Form->StatusBar->PanelText(2), std::string("Read Only"));
    QCOMPARE(Trans->Details.Count(), 3);
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{"The file 20041000.123 could not be read completely. It is "
                                                       "shown read-only, so that a save cannot drop the members "
                                                       "that were not read."});
    QCOMPARE(Folder.Read("20041000.123"), Bytes);

    Env->Boxes.clear();
    QTest::mouseClick(Form->bbnCancel, Qt::LeftButton);
    QVERIFY(Env->Boxes.empty());
    QCOMPARE(Trans->Details.Count(), 3);
    QCOMPARE(Folder.Read("20041000.123"), Bytes);

    // Save is not offered; asked all the same, it writes nothing.
    QVERIFY(!Form->bbnSave->isEnabled());
    Form->bbnSaveClick();
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{"Coudn't save the file!"});
    QCOMPARE(Folder.Read("20041000.123"), Bytes);
    QCOMPARE(DataEntries(), QStringList{"20041000.123"});
  }

  // Cancel reads the file again: when something else lies under its name by
  // then (here a pipe), it says so and shows it read-only, without members,
  // instead of taking it for a file that is gone and offering to write one.
  void CancelMeetsAPipeWhereTheFileWas() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("100000001", "Adams")});
    TOpenForm Form;
    QVERIFY(!ReadOnlyMode);
    QTest::keyClick(Form->edtEmployerName, Qt::Key_X);
    QVERIFY(Form->FEditing);
    QFile::remove(QString::fromStdString(Folder.Path("20041000.123")));
    QCOMPARE(::mkfifo(Folder.Path("20041000.123").c_str(), 0600), 0);
    QTest::mouseClick(Form->bbnCancel, Qt::LeftButton);
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{"The file 20041000.123 is not a regular file. It is shown "
                                                       "read-only and without members, so that no save writes "
                                                       "over it."});
    QVERIFY(ReadOnlyMode);
    QCOMPARE(Trans->Details.Count(), 0);
    QVERIFY(!Form->bbnSave->isEnabled());
  }

  // The Data folder's disk takes no file, or only part of one, while a file
  // with a blank gender opens. The file was read whole: its members are shown
  // (with the default), it can be printed and changed, and one box says that
  // the missing codes could not be written, and why. The file on disk stays as
  // it was; the next save, once the disk has room, writes what the clerk sees.
  void AFileWhoseDefaultsCannotBeWrittenIsShownWhole_data() {
    QTest::addColumn<int>("Fault");
    QTest::newRow(FaultName(TWriteFault::Raised)) << int(TWriteFault::Raised);
    QTest::newRow(FaultName(TWriteFault::Short)) << int(TWriteFault::Short);
  }
  void AFileWhoseDefaultsCannotBeWrittenIsShownWhole() {
    QFETCH(int, Fault);
    TTestFolder Folder;
    TTestMember Baker = Member("100000002", "Baker");
    Baker.Gender = "";
    Folder.Write("20041000.123", {Member("100000001", "Adams"), Baker, Member("100000003", "Clark")});
    const std::string Before = Folder.Read("20041000.123");

    auto Disk = std::make_unique<TFailingDisk>(static_cast<TWriteFault>(Fault));
    TOpenForm Form;
    Disk.reset();
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QCOMPARE(Trans->Details.Count(), 3);
    QCOMPARE(Trans->Details[1]->GetAsString(fnGenderCD), std::string("3"));
    QCOMPARE(Form->lblRecordCount->text(), QString("3"));
    QVERIFY(!ReadOnlyMode);
    QCOMPARE(Form->StatusBar->PanelText(2), std::string(""));
    QVERIFY(Form->bbnPrint->isEnabled());
    QVERIFY(!Form->bbnSave->isEnabled());
    const std::string Reason = static_cast<TWriteFault>(Fault) == TWriteFault::Raised
                                   ? "Cannot write file \"" + Trans->FileName + "\". File too large"
                                   : "the disk took only part of it";
    QCOMPARE(Env->BoxTexts(),
             std::vector<std::string>{"Some members of the file 20041000.123 had missing codes or dates. They are "
                                      "filled in on screen, but the file could not be written with them: " +
                                      Reason + ". The file stays as it was until it is saved."});
    QCOMPARE(Env->Beeps, 1);
    QCOMPARE(Folder.Read("20041000.123"), Before);
    QCOMPARE(DataEntries(), QStringList{"20041000.123"});

    // Cancel reads the file again, and tells it again when the disk still fails.
    const std::vector<std::string> Told = Env->BoxTexts();
    Env->Boxes.clear();
    QTest::keyClick(Form->edtEmployerName, Qt::Key_X);
    QVERIFY(Form->FEditing);
    Disk = std::make_unique<TFailingDisk>(static_cast<TWriteFault>(Fault));
    QTest::mouseClick(Form->bbnCancel, Qt::LeftButton);
    Disk.reset();
    QCOMPARE(Env->BoxTexts(), Told);
    QCOMPARE(Form->edtEmployerName->text(), QString("Lakeside School"));
    QCOMPARE(Trans->Details.Count(), 3);
    QVERIFY(!ReadOnlyMode);
    QVERIFY(Form->bbnPrint->isEnabled());
    QCOMPARE(Folder.Read("20041000.123"), Before);

    // The disk has room again: a change and Save write the members as shown.
    Env->Boxes.clear();
    QTest::keyClick(Form->edtEmployerName, Qt::Key_X);
    QVERIFY(Form->bbnSave->isEnabled());
    QTest::mouseClick(Form->bbnSave, Qt::LeftButton);
    QVERIFY(Env->Boxes.empty());
    QVERIFY(!Form->bbnSave->isEnabled());
    TTransShort Back;
    Back.FileName = Folder.Path("20041000.123");
    QVERIFY(Back.TTrans::LoadFromFile());
    QCOMPARE(Back.Details.Count(), 3);
    QCOMPARE(Back.Details[1]->GetAsString(fnGenderCD), std::string("3"));
    QCOMPARE(Back.Details[1]->GetAsString(fnMemberSSN), std::string("100000002"));
  }

 private:
  std::unique_ptr<TFakeEnv> Env;
};

QTEST_MAIN(TestVMainReadWhole)
#include "test_VMain_ReadWhole.moc"
