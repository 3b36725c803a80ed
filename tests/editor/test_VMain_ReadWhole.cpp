// Opening a file never changes it behind the clerk's back: a file that holds
// more than the program read is shown read-only and never written.

#include <memory>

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

 private:
  std::unique_ptr<TFakeEnv> Env;
};

QTEST_MAIN(TestVMainReadWhole)
#include "test_VMain_ReadWhole.moc"
