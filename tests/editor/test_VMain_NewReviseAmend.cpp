// The three commands that create a file: New, Revise and Amend.

#include "TransFormFixture.h"

// Tests the three commands that make a file (New, Revise and Amend) by writing transmittals into a
// test data folder, opening the form on them, queuing the answers to its boxes in the fake
// environment, and then checking the open file's name, its members, the read-only state and what
// lies on disk. Each test gets a fresh TFakeEnv, dated 15 November 2004, in init and loses it in
// cleanup, while the transmittal units are set up once for the whole run. As the expected names
// show, a name is year, month, amendment digit and revision digit, with the employer ID after the
// dot.
class TestVMainNewReviseAmend : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitializeTransmittalUnits(); }
  void cleanupTestCase() { FinalizeTransmittalUnits(); }
  void init() {
    Env = std::make_unique<TFakeEnv>();
    Env->SetToday(2004, 11, 15);
  }
  void cleanup() { Env.reset(); }

  // Each row gives a month's report, its revision 1 and its amendment 1, then the file New must
  // make and the month text the form must show. The December row checks that the year rolls over
  // to January 2005.
  void NewMakesTheNextMonthWithTheMergedMembers_data() {
    QTest::addColumn<QString>("Report");
    QTest::addColumn<QString>("Revision");
    QTest::addColumn<QString>("Amendment");
    QTest::addColumn<QString>("Made");
    QTest::addColumn<QString>("Month");
    QTest::newRow("June") << "20040600.123" << "20040601.123" << "20040610.123" << "20040900.123"
                          << "September, 2004";
    QTest::newRow("December") << "20041200.123" << "20041201.123" << "20041210.123" << "20050100.123"
                              << "January, 2005";
  }
  // Only one Yes is queued, and the test checks that the confirmation was the only box, so the
  // merge itself must raise no box here.
  void NewMakesTheNextMonthWithTheMergedMembers() {
    QFETCH(QString, Report);
    QFETCH(QString, Revision);
    QFETCH(QString, Amendment);
    QFETCH(QString, Made);
    QFETCH(QString, Month);
    TTestFolder Folder;
    Folder.Write(Report.toStdString(), {Member("111111111", "Adams")});
    Folder.Write(Revision.toStdString(), {Member("111111111", "Adams"), Member("222222222", "Baker")});
    Folder.Write(Amendment.toStdString(), {Member("333333333", "Clark"), Member("444444444", "Davis")});
    TOpenForm Form;
    QVERIFY(Form->bbnNew->isEnabled());
    Env->Answers = {mrYes};
    // The file open at this point is the amendment. New reaches the report's revision through the
    // folder, not through the open file.
    Form->bbnNew->click();
    QCOMPARE(Env->BoxTexts().at(0), std::string("A new report will be created for the next month.\r\n"
                                                "You will not be able to make revisions for the current month!\r\n"
                                                "Continue?"));
    QCOMPARE(Env->Boxes.size(), size_t(1));
    QCOMPARE(OpenName(), Made.toStdString());
    QCOMPARE(Form->edtMonthYear->text(), Month);
    QVERIFY(Folder.Exists(Made.toStdString()));
    // The report's newest revision first, then the amendment's members from its last.
    const std::vector<std::string> Expected = {"Adams", "Baker", "Davis", "Clark"};
    QCOMPARE(LastNamesOnDisk(Folder, Made.toStdString()), Expected);
    QCOMPARE(LastNames(*Trans), Expected);
    QVERIFY(!ReadOnlyMode);
    // The old month is now read-only and can no longer be revised.
    Form->dbnPrev->BtnClick(nbPrior);
    // Prior from the new file lands on the amendment, the last file of the old month, and not on
    // the report or its revision.
    QCOMPARE(OpenName(), Amendment.toStdString());
    QVERIFY(ReadOnlyMode);
    QVERIFY(!Form->bbnRevise->isEnabled());
  }

  // With No, New must neither write October's report, the name it would make from September, nor
  // move off September.
  void NewNeedsAYes() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    Env->Answers = {mrNo};
    Form->bbnNew->click();
    QCOMPARE(OpenName(), std::string("20040900.123"));
    QVERIFY(!Folder.Exists("20041000.123"));
  }

  void ReviseCopiesTheOpenRevision() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    Folder.Write("20040901.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    Folder.Write("20040902.123", {Member("333333333", "Clark")});
    TOpenForm Form;
    // The arguments used here are month, year, amendment and revision, so this opens revision 1 of
    // September. It is read-only because revision 2 is newer.
    OpenFile(Form.Form, 9, 2004, 0, 1);
    QVERIFY(ReadOnlyMode);
    Env->Answers = {mrYes};
    Form->bbnReviseClick();
    QCOMPARE(Env->BoxTexts(),
             std::vector<std::string>{"A new revision will be created for the current report.\r\nContinue?"});
    // The copy takes the number one past the highest revision, 3, but its members come from the
    // open revision 1 (Adams, Baker), not from revision 2 (Clark).
    QCOMPARE(OpenName(), std::string("20040903.123"));
    QCOMPARE(LastNamesOnDisk(Folder, "20040903.123"), (std::vector<std::string>{"Adams", "Baker"}));
    QCOMPARE(LastNamesOnDisk(Folder, "20040902.123"), std::vector<std::string>{"Clark"});
    QVERIFY(!ReadOnlyMode);
    // Once revision 3 exists, revision 2 is no longer the newest and opens read-only.
    OpenFile(Form.Form, 9, 2004, 0, 2);
    QVERIFY(ReadOnlyMode);
  }

  // Amendment 1 exists, so Amend opens amendment 2. It is only held in memory: no file is written,
  // yet the file menu already shows it.
  void AmendListsItsAmendmentBeforeAnyFileExists() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    Folder.Write("20040910.123", {Member("222222222", "Baker")});
    TOpenForm Form;
    Env->Answers = {mrYes};
    const int Beeps = Env->Beeps;
    Form->bbnAmend->click();
    QCOMPARE(Env->BoxTexts(),
             std::vector<std::string>{"A new amendment will be created to the current report.\r\nContinue?"});
    QCOMPARE(OpenName(), std::string("20040920.123"));
    QVERIFY(!Folder.Exists("20040920.123"));
    QCOMPARE(Trans->Details.Count(), 0);
    QCOMPARE(Form->edtEmployerName->text(), QString("Lakeside School"));
    QCOMPARE(Env->Beeps, Beeps + 1);  // the detail command finds no member
    // The first submenu's first item is the new amendment, so it must be listed ahead of the files
    // that were there.
    QCOMPARE(Form->pmnFiles->Items.Items(0)->Items(0)->Name, std::string("A09200420"));
    QCOMPARE(Form->pmnFiles->Items.Items(0)->Items(0)->Caption, std::string("Amendment 2"));
    QVERIFY(!ReadOnlyMode);
    // Closing without members asks the exit question.
    Env->Answers = {mrNo};
    Form->bbnExit->click();
    QVERIFY(Env->BoxTexts().back().find("Exit now?") != std::string::npos);
  }

  // A revision missing from the folder does not make Revise land on an existing file.
  // A file the tree lists but the disk no longer holds never takes over the
  // members of the file open before: a Save would write them under its name.
  void AListedFileMissingOnDiskOpensEmpty_data() {
    QTest::addColumn<QString>("Missing");
    QTest::newRow("report") << "20041000.123";
    QTest::newRow("revision") << "20041001.123";
  }
  // The file is removed after the form has read the folder, so the tree still lists it. Opening
  // September first loads two members, and these must not carry over into the missing file.
  void AListedFileMissingOnDiskOpensEmpty() {
    QFETCH(QString, Missing);
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    Folder.Write("20041000.123", {Member("333333333", "Clark")});
    Folder.Write("20041001.123", {Member("333333333", "Clark")});
    TOpenForm Form;
    std::filesystem::remove(Folder.Path(Missing.toStdString()));
    OpenFile(Form.Form, 9, 2004, 0, 0);
    QCOMPARE(Trans->Details.Count(), 2);
    // Names ending in "1.123" are revision 1 of October. The report is revision 0.
    OpenFile(Form.Form, 10, 2004, 0, Missing.endsWith("1.123") ? 1 : 0);
    QCOMPARE(OpenName(), Missing.toStdString());
    QCOMPARE(Trans->Details.Count(), 0);
    // Opening a missing file must not bring it back on disk.
    QVERIFY(!Folder.Exists(Missing.toStdString()));
  }

  // Revision 1 is absent. The new revision is numbered past the highest, 2, instead of filling the
  // gap, and revision 2 stays byte for byte as it was.
  void ReviseSkipsPastAGapInTheRevisions() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    Folder.Write("20040902.123", {Member("222222222", "Baker")});
    const std::string Newest = Folder.Read("20040902.123");
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20040902.123"));
    Env->Answers = {mrYes};
    Form->bbnReviseClick();
    QCOMPARE(OpenName(), std::string("20040903.123"));
    QCOMPARE(LastNamesOnDisk(Folder, "20040903.123"), std::vector<std::string>{"Baker"});
    QCOMPARE(Folder.Read("20040902.123"), Newest);
  }

  // Cancel on an amendment that was never written keeps it in memory, without an error.
  void CancelOnAnUnwrittenAmendment() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    Env->Answers = {mrYes};
    // September has no amendment yet, so Amend opens amendment 1 (20040910), held in memory only.
    Form->bbnAmendClick();
    QCOMPARE(OpenName(), std::string("20040910.123"));
    Form->edtEmployerName->setText("Typed");
    QVERIFY(Form->FEditing);
    const size_t Boxes = Env->Boxes.size();
    // Cancel restores the employer name shown before editing and shows no box, even though there
    // is no file on disk to reload.
    Form->bbnCancelClick();
    QCOMPARE(Env->Boxes.size(), Boxes);
    QVERIFY(!Form->FEditing);
    QCOMPARE(Form->edtEmployerName->text(), QString("Lakeside School"));
    QVERIFY(!Folder.Exists("20040910.123"));
  }

  void CommandsAreRefusedWhileIncompleteSavesAreAllowed() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    // With the allow-incomplete-saves box checked, each command refuses with its own message and a
    // beep, three in all, and September stays open.
    Form->chbSaveError->SetChecked(true);
    Form->bbnNewClick();
    Form->bbnReviseClick();
    Form->bbnAmendClick();
    QCOMPARE(Env->BoxTexts(), (std::vector<std::string>{
                                  "A new transmittal cannot be generated from an incomplete file!",
                                  "An incomplete transmittal cannot be revised!",
                                  "An incopmlete transmittal cannot be amended!"}));
    QCOMPARE(Env->Beeps, 3);
    QCOMPARE(OpenName(), std::string("20040900.123"));
  }

  // A file whose third member line is cut short, or that holds a member line
  // after its trailer, is shown read-only. New and Revise must not make a file
  // of what could be read of it, whatever the allow-incomplete-saves box says:
  // each refuses, nothing is written or listed, and the open file stays open.
  // Amend copies no member and goes on as ever.
  void NothingIsMadeOfAPartlyReadFile_data() {
    QTest::addColumn<QString>("Command");
    QTest::addColumn<bool>("AmendmentOpen");  // amendment 1, read whole, is the open file
    QTest::addColumn<bool>("AfterTrailer");   // else cut short
    QTest::addColumn<QString>("Refusal");
    const QString NewRefusal = "The file 20041000.123 could not be read completely. "
                               "A new transmittal cannot be generated from it.";
    const QString ReviseRefusal = "An incomplete transmittal cannot be revised!";
    for (const bool AfterTrailer : {false, true}) {
      const QString Shape = AfterTrailer ? ", a member after its trailer" : ", cut short";
      QTest::newRow(qPrintable("New, the open file" + Shape)) << "New" << false << AfterTrailer << NewRefusal;
      QTest::newRow(qPrintable("New, an amendment it merges" + Shape)) << "New" << true << AfterTrailer << NewRefusal;
      QTest::newRow(qPrintable("Revise, the open file" + Shape)) << "Revise" << false << AfterTrailer << ReviseRefusal;
    }
  }
  void NothingIsMadeOfAPartlyReadFile() {
    QFETCH(QString, Command);
    QFETCH(bool, AmendmentOpen);
    QFETCH(bool, AfterTrailer);
    QFETCH(QString, Refusal);
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker"),
                                  Member("333333333", "Clark")});
    const std::string Whole = Folder.Read("20041000.123");
    // The cut-short file keeps its first 54 + 2 × 328 + 100 = 810 bytes. The other shape appends
    // bytes 54 through 381 of the whole file after the file's end.
    WriteBytes(Folder.Path("20041000.123"),
               AfterTrailer ? Whole + Whole.substr(54, 328) : Whole.substr(0, 54 + 2 * 328 + 100));
    const std::string Spoilt = Folder.Read("20041000.123");
    // The amendment is written after the spoilt report, so it is the newest file and opens first,
    // read whole and writable.
    if (AmendmentOpen) Folder.Write("20041010.123", {Member("444444444", "Davis")});
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string(AmendmentOpen ? "20041010.123" : "20041000.123"));
    QCOMPARE(ReadOnlyMode, !AmendmentOpen);
    // The box is cleared so that the refusal is shown to hold even when incomplete saves are not
    // allowed.
    Form->chbSaveError->SetChecked(false);
    const int Members = Trans->Details.Count();
    const std::vector<std::string> Tree = TreeNames();
    const QStringList Disk = FilesOnDisk();
    Env->Boxes.clear();
    // A Yes and an OK are queued for whatever boxes the command shows before it refuses.
    Env->Answers = {mrYes, mrOk};
    if (Command == "New")
      Form->bbnNew->click();
    else
      Form->bbnRevise->click();
    const std::vector<std::string> Texts = Env->BoxTexts();
    // The refusal must appear once, as the last box, with disk, tree, open file, member count and
    // read-only state all as they were before.
    QCOMPARE(std::count(Texts.begin(), Texts.end(), Refusal.toStdString()), 1);
    QCOMPARE(Env->Boxes.back().Text, Refusal.toStdString());
    QCOMPARE(FilesOnDisk(), Disk);
    QCOMPARE(TreeNames(), Tree);
    QCOMPARE(OpenName(), std::string(AmendmentOpen ? "20041010.123" : "20041000.123"));
    QCOMPARE(Trans->Details.Count(), Members);
    QCOMPARE(ReadOnlyMode, !AmendmentOpen);
    QCOMPARE(Folder.Read("20041000.123"), Spoilt);

    // Amend takes none of the members: the new amendment starts empty.
    Env->Answers = {mrYes};
    Form->bbnAmendClick();
    // Amend still works after the refusal. Its number is one past the newest amendment: 2 when
    // amendment 1 exists, else 1.
    QCOMPARE(OpenName(), std::string(AmendmentOpen ? "20041020.123" : "20041010.123"));
    QCOMPARE(Trans->Details.Count(), 0);
    QVERIFY(!ReadOnlyMode);
  }

  // The open file, amendment 0 of October, reads whole, but the month cannot be
  // merged: New's refusal says what stopped it, and nothing is made. An abort
  // raised inside the merge ends New silently, as it ends any command.
  void NewSaysWhatStoppedTheMerge_data() {
    QTest::addColumn<QString>("Case");
    QTest::addColumn<QString>("Refusal");  // the start of the last box; empty: no refusal
    QTest::newRow("files read whole that add up beyond")
        << "beyond"
        << "The files of the month of 20041000.123 add up to a total beyond 21,474,836.47, which the "
           "program cannot store. A new transmittal cannot be generated from them.";
    QTest::newRow("the month's report gone from disk")
        << "gone" << "The file 20041000.123 could not be found. A new transmittal cannot be generated without it.";
    QTest::newRow("an amendment the file system refuses")
        << "refused" << "The file 20041010.123 could not be read: ";
    QTest::newRow("an abort inside the merge") << "abort" << "";
  }
  void NewSaysWhatStoppedTheMerge() {
    QFETCH(QString, Case);
    QFETCH(QString, Refusal);
    TTestFolder Folder;
    // A duplicate SSN is told while merging.
    TTestMember A = Member("111111111", "Adams"), B = Member(Case == "abort" ? "111111111" : "222222222", "Baker");
    // Each of the two members carries 14000000 in Voluntary, so the month adds up past the limit
    // the refusal names even though each file reads whole.
    if (Case == "beyond") A.Voluntary = B.Voluntary = 14000000;
    Folder.Write("20041000.123", {A});
    Folder.Write("20041010.123", {B, Member("333333333", "Clark")});
    TOpenForm Form;
    OpenFile(Form.Form, 10, 2004, 0, 0);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    Form->chbSaveError->SetChecked(false);
    if (Case == "gone") QFile::remove(QString::fromStdString(Folder.Path("20041000.123")));
    // The report is removed, or the amendment is made unreadable, only after the form opened, so
    // the tree still lists both.
    if (Case == "refused") RefusedFile(Folder.Path("20041010.123"));
    // WhileShown runs while a box is up. It throws EAbort when the duplicate-SSN box appears, so
    // the abort starts inside the merge.
    if (Case == "abort")
      Env->WhileShown = [this] {
        if (Env->Boxes.back().Text.find("is not unique") != std::string::npos) throw EAbort();
      };
    const std::vector<std::string> Tree = TreeNames();
    const QStringList Disk = FilesOnDisk();
    const std::vector<std::string> Members = LastNames(*Trans);
    Env->Boxes.clear();
    Env->Answers = {mrYes};
    Form->bbnNew->click();
    const std::vector<std::string> Texts = Env->BoxTexts();
    // No refusal is expected: the duplicate-SSN box must be the last one shown.
    if (Refusal.isEmpty()) {
      QCOMPARE(Texts.back(), std::string("SSN 111-11-1111 is not unique!"));
    } else {
      // Only the start is compared, because the refused-file message goes on past the given text.
      QCOMPARE(Texts.back().substr(0, Refusal.size()), Refusal.toStdString());
      // Whatever stopped the merge, exactly one box may say that nothing can be generated.
      QCOMPARE(std::count_if(Texts.begin(), Texts.end(),
                             [](const std::string& T) { return T.find("cannot be generated") != std::string::npos; }),
               1);
    }
    QCOMPARE(FilesOnDisk(), Disk);
    QCOMPARE(TreeNames(), Tree);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QCOMPARE(LastNames(*Trans), Members);
  }

  void ReviseAndAmendOnlyInTheLastPeriod() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    // September is opened while October exists, so it is not the last period. Each command asks
    // first and then refuses.
    Form->dbnPrev->BtnClick(nbPrior);
    Env->Answers = {mrYes, mrOk, mrYes};
    Form->bbnReviseClick();
    Form->bbnAmendClick();
    QCOMPARE(Env->BoxTexts(), (std::vector<std::string>{
                                  "A new revision will be created for the current report.\r\nContinue?",
                                  "Revisions can be made only for the last reporting period",
                                  "A new amendment will be created to the current report.\r\nContinue?",
                                  "Amendments can be made only to the last report"}));
    QCOMPARE(OpenName(), std::string("20040900.123"));
    // Neither refusal may leave a file behind: the folder still holds only the two reports.
    QCOMPARE(QDir(QString::fromStdString(AppDir + "Data")).entryList(QDir::Files).size(), 2);
  }

  // Revision 9 and amendment 9, the last numbers a file name holds, are still made.
  void TheLastNumberIsStillMade_data() {
    QTest::addColumn<bool>("Amend");
    QTest::newRow("revision 9") << false;
    QTest::newRow("amendment 9") << true;
  }
  void TheLastNumberIsStillMade() {
    QFETCH(bool, Amend);
    TTestFolder Folder;
    // Writes number 0 through 8 of either the amendments or the revisions of September, so that
    // the command must make number 9.
    for (int N = 0; N <= 8; ++N)
      Folder.Write(
          Amend ? "200409" + std::to_string(N) + "0.123" : "2004090" + std::to_string(N) + ".123",
          {Member("111111111", "Adams")});
    TOpenForm Form;
    Env->Answers = {mrYes};
    QTest::mouseClick(Amend ? Form->bbnAmend : Form->bbnRevise, Qt::LeftButton);
    QCOMPARE(Env->BoxTexts(),
             std::vector<std::string>{
                 Amend ? "A new amendment will be created to the current report.\r\nContinue?"
                       : "A new revision will be created for the current report.\r\nContinue?"});
    QCOMPARE(OpenName(), std::string(Amend ? "20040990.123" : "20040909.123"));
    // A revision is written as the copy is made; an amendment once it has a member.
    QCOMPARE(Folder.Exists("20040909.123"), !Amend);
    QVERIFY(!ReadOnlyMode);
  }

  // At ten revisions or ten amendments the command stops after its message:
  // the open file stays open and no file is written or replaced.
  void TheTenthRevisionIsRefused() {
    TTestFolder Folder;
    // Ten revisions, 0 through 9, each with its own last name so that any change to the report
    // would show in its bytes.
    for (int R = 0; R <= 9; ++R)
      Folder.Write("2004090" + std::to_string(R) + ".123", {Member("111111111", std::string("Rev") + char('a' + R))});
    const std::string Report = Folder.Read("20040900.123");
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20040909.123"));
    Env->Answers = {mrYes};
    Form->bbnReviseClick();
    // The range message reads as if the revision were reset, but the test checks that the name,
    // the label and the built file name all stay at 9.
    QCOMPARE(Env->BoxTexts().back(), std::string("Revision should be between 0 and 9: 10\r\nRevision set to 0!"));
    QCOMPARE(OpenName(), std::string("20040909.123"));
    QCOMPARE(Form->lblRevision->text(), QString("9"));
    QCOMPARE(Form->MakeFileName(), std::string("20040909.123"));
    QCOMPARE(Folder.Read("20040900.123"), Report);
    // No tenth revision was written and none was replaced: still ten files.
    QCOMPARE(QDir(QString::fromStdString(AppDir + "Data")).entryList(QDir::Files).size(), 10);
  }

  // Ten amendments, 0 through 9. Amend refuses at 10 and leaves the amendment list, the menu and
  // the open file's one member as they were.
  void TheTenthAmendmentIsRefused() {
    TTestFolder Folder;
    for (int A = 0; A <= 9; ++A)
      Folder.Write("200409" + std::to_string(A) + "0.123", {Member("111111111", std::string("Amend") + char('a' + A))});
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20040990.123"));
    Env->Answers = {mrYes};
    Form->bbnAmendClick();
    QCOMPARE(Env->BoxTexts().back(), std::string("Amendment should be between 0 and 9: 10\r\nAmendment set to 0!"));
    QCOMPARE(OpenName(), std::string("20040990.123"));
    QCOMPARE(Form->MakeFileName(), std::string("20040990.123"));
    QCOMPARE(Files->Periods[0]->Amendments.Count(), 10);
    QCOMPARE(Form->pmnFiles->Items.Items(0)->Count(), 10);
    QCOMPARE(Trans->Details.Count(), 1);
  }

 private:
  std::unique_ptr<TFakeEnv> Env;
};

QTEST_MAIN(TestVMainNewReviseAmend)
#include "test_VMain_NewReviseAmend.moc"
