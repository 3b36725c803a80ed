// Numbers the employer's file tree lists but the data folder does not hold (an
// amendment left without a member, a revision whose first save failed, a file
// removed by hand), and numbers missing between the files on disk: none of them
// makes a written file read-only, and Amend and Revise take the number after the
// files on disk, never skipping one that was never written.

#include <QSignalSpy>

#include "DetailFormFixture.h"
#include "FailingDisk.h"

namespace {

void Activate(QWidget* Window) {
  QApplication::setActiveWindow(Window);
  QVERIFY(QTest::qWaitForWindowActive(Window));
}

// An accelerator chord, pressed where the focus is.
void Chord(QWidget* Window, Qt::Key Key) {
  QWidget* Focus = QApplication::focusWidget();
  QTest::keyClick(Focus != nullptr ? Focus : Window, Key, Qt::AltModifier);
}

// The clerk's commands, each done by mouse (real clicks on the controls) or by
// keys (the control's accelerator, or the keys that reach a control without one).
class TClerk {
 public:
  TClerk(TfrmTrans* Form, bool ByKeys) : FForm(Form), FByKeys(ByKeys) {}

  void Amend() { Press(FForm, FForm->bbnAmend, Qt::Key_A); }
  void Exit() { Press(FForm, FForm->bbnExit, Qt::Key_X); }

  // The navigator's prior button has no accelerator: the clerk tabs to it and
  // presses Space.
  void Prior() {
    QToolButton* Button = FForm->dbnPrev->Button(nbPrior);
    if (!FByKeys) {
      QTest::mouseClick(Button, Qt::LeftButton);
      return;
    }
    Activate(FForm);
    Button->setFocus();
    QTest::keyClick(Button, Qt::Key_Space);
  }

  // Goes to the members' page of a file without members, which opens the member
  // detail form for a first member, keys in the members there one after the
  // other, each saved at once, and leaves the detail form.
  void KeyMembers(const std::vector<std::pair<std::string, std::string>>& Members) {
    bool Shown = false;
    WhenModalShown([&](QWidget*) {
      Shown = true;
      TfrmMbrDetail* D = frmMbrDetail;
      Activate(D);
      for (size_t I = 0; I < Members.size(); ++I) {
        if (I > 0) Press(D, D->bbnInsert, Qt::Key_I);
        QCOMPARE(D->Mode, 'A');
        FillMember(D, Members[I].first, Members[I].second);
        Press(D, D->bbnSave, Qt::Key_A);
        QTRY_COMPARE(D->Mode, 'B');
        // Saved, and the file still takes more.
        QVERIFY(!ReadOnlyMode);
        QVERIFY(D->bbnInsert->isEnabled());
      }
      Press(D, D->bbnExit, Qt::Key_X);
    });
    QTabBar* Tabs = FForm->pgcTrans->tabBar();
    if (FByKeys) {
      Activate(FForm);
      Tabs->setFocus();
      QTest::keyClick(Tabs, Qt::Key_Right);
    } else {
      QTest::mouseClick(Tabs, Qt::LeftButton, {}, Tabs->tabRect(1).center());
    }
    QVERIFY2(Shown, "the member detail form was not shown");
  }

 private:
  void Press(QWidget* Window, QAbstractButton* Button, Qt::Key Accelerator) {
    if (FByKeys) {
      Activate(Window);
      // An accelerator clicks its button a moment later.
      const QSignalSpy Clicked(Button, &QAbstractButton::clicked);
      Chord(Window, Accelerator);
      QTRY_COMPARE(Clicked.count(), 1);
    } else {
      QTest::mouseClick(Button, Qt::LeftButton);
    }
  }

  TfrmTrans* FForm;
  bool FByKeys;
};

}  // namespace

class TestVMainNumberGaps : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitializeTransmittalUnits(); }
  void cleanupTestCase() { FinalizeTransmittalUnits(); }
  void init() {
    Env = std::make_unique<TFakeEnv>();
    Env->SetToday(2004, 11, 29);
  }
  void cleanup() { Env.reset(); }

  // Amend, then Prior without keying anything, then Amend again: the clerk is
  // back on the amendment that was never written, not on the number after it.
  // Its member saved, the program started again opens it writable, and the next
  // amendment takes every member keyed into it.
  void AnAmendmentLeftUnwrittenIsTakenAgain_data() {
    QTest::addColumn<bool>("ByKeys");
    QTest::newRow("by mouse") << false;
    QTest::newRow("by keys") << true;
  }
  void AnAmendmentLeftUnwrittenIsTakenAgain() {
    QFETCH(bool, ByKeys);
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker"),
                                  Member("333333333", "Clark")});
    {
      TOpenForm Form;
      TClerk Clerk(Form.Form, ByKeys);
      Env->Answers = {mrYes};
      Clerk.Amend();
      QCOMPARE(OpenName(), std::string("20041010.123"));
      QVERIFY(!Folder.Exists("20041010.123"));
      Clerk.Prior();
      QCOMPARE(OpenName(), std::string("20041000.123"));
      Env->Answers = {mrYes};
      Clerk.Amend();
      QCOMPARE(OpenName(), std::string("20041010.123"));
      QCOMPARE(TreeNames(), (std::vector<std::string>{"20041000.123", "20041010.123"}));
      QCOMPARE(Form->pmnFiles->Items.Items(0)->Count(), 2);
      Clerk.KeyMembers({{"444444444", "Davis"}});
      if (QTest::currentTestFailed()) return;
      Env->Boxes.clear();
      Clerk.Exit();
      QCOMPARE(Env->BoxTexts(), std::vector<std::string>{});
      QVERIFY(Form.Form.isNull() || !Form->isVisible());
    }
    QCOMPARE(FilesOnDisk(), QStringList({"20041000.123", "20041010.123"}));
    QCOMPARE(LastNamesOnDisk(Folder, "20041010.123"), std::vector<std::string>{"Davis"});

    // Started again on what the data folder holds.
    TOpenForm Form;
    TClerk Clerk(Form.Form, ByKeys);
    QCOMPARE(OpenName(), std::string("20041010.123"));
    QVERIFY(!ReadOnlyMode);
    QVERIFY(Form->bbnInsert->isEnabled());
    QCOMPARE(Form->StatusBar->PanelText(2), std::string());
    Env->Answers = {mrYes};
    Clerk.Amend();
    QCOMPARE(OpenName(), std::string("20041020.123"));
    Clerk.KeyMembers({{"555555555", "Evans"}, {"666666666", "Frank"}});
    if (QTest::currentTestFailed()) return;
    QCOMPARE(LastNamesOnDisk(Folder, "20041020.123"), (std::vector<std::string>{"Evans", "Frank"}));
    QCOMPARE(FilesOnDisk(), QStringList({"20041000.123", "20041010.123", "20041020.123"}));
  }

  // Only a later revision of its own amendment on disk makes a file of the last
  // month read-only: not a number missing before it, nor a file the tree lists
  // but the clerk removed by hand while the program ran.
  void ReadOnlyFollowsTheFilesOnDisk_data() {
    QTest::addColumn<QStringList>("Written");
    QTest::addColumn<QStringList>("Removed");  // by hand, once the form is open
    QTest::addColumn<QString>("Open");
    QTest::addColumn<bool>("ReadOnly");
    const QStringList Gap = {"20041000.123", "20041020.123"};
    const QStringList RevisionGap = {"20041000.123", "20041002.123"};
    const QStringList Three = {"20041000.123", "20041010.123", "20041020.123"};
    QTest::newRow("amendment 1 missing: amendment 2")
        << Gap << QStringList() << "20041020.123" << false;
    QTest::newRow("amendment 1 missing: the report")
        << Gap << QStringList() << "20041000.123" << false;
    QTest::newRow("revision 1 missing: revision 2")
        << RevisionGap << QStringList() << "20041002.123" << false;
    QTest::newRow("revision 1 missing: revision 0")
        << RevisionGap << QStringList() << "20041000.123" << true;
    QTest::newRow("the newest revision removed: the one before")
        << QStringList({"20041000.123", "20041001.123"}) << QStringList({"20041001.123"})
        << "20041000.123" << false;
    QTest::newRow("amendment 1 removed: amendment 2")
        << Three << QStringList({"20041010.123"}) << "20041020.123" << false;
    QTest::newRow("amendment 2 removed: amendment 1")
        << Three << QStringList({"20041020.123"}) << "20041010.123" << false;
  }
  void ReadOnlyFollowsTheFilesOnDisk() {
    QFETCH(QStringList, Written);
    QFETCH(QStringList, Removed);
    QFETCH(QString, Open);
    QFETCH(bool, ReadOnly);
    TTestFolder Folder;
    int SSN = 111111111;
    for (const QString& Name : Written)
      Folder.Write(Name.toStdString(), {Member(std::to_string(SSN++), "Adams")});
    TOpenForm Form;
    for (const QString& Name : Removed)
      QVERIFY(QFile::remove(QString::fromStdString(Folder.Path(Name.toStdString()))));
    const std::string N = Open.toStdString();
    OpenFile(Form.Form, std::stoi(N.substr(4, 2)), std::stoi(N.substr(0, 4)), N[6] - '0',
             N[7] - '0');
    QCOMPARE(OpenName(), N);
    QCOMPARE(Trans->Details.Count(), 1);
    QCOMPARE(ReadOnlyMode, ReadOnly);
    QCOMPARE(Form->bbnInsert->isEnabled(), !ReadOnly);
    QCOMPARE(Form->StatusBar->PanelText(2), std::string(ReadOnly ? "Read Only" : ""));
    QVERIFY(Form->bbnNew->isEnabled() && Form->bbnAmend->isEnabled() &&
            Form->bbnRevise->isEnabled());
  }

  // Amendment 1 removed by hand: amendment 2 takes one member after the other,
  // and Amend makes amendment 3.
  void AnAmendmentAfterAGapTakesMembers() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    Folder.Write("20041020.123", {Member("222222222", "Baker")});
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20041020.123"));
    QVERIFY(!ReadOnlyMode);
    DETAIL(Form, true, [&](TfrmMbrDetail* D) {
      for (const auto& [SSN, Last] :
           {std::pair{"333333333", "Clark"}, std::pair{"444444444", "Davis"}}) {
        if (D->Mode == 'B') QTest::mouseClick(D->bbnInsert, Qt::LeftButton);
        QCOMPARE(D->Mode, 'A');
        FillMember(D, SSN, Last);
        QTest::mouseClick(D->bbnSave, Qt::LeftButton);
        QCOMPARE(D->Mode, 'B');
        QVERIFY(D->bbnInsert->isEnabled());
      }
    });
    QCOMPARE(LastNamesOnDisk(Folder, "20041020.123"),
             (std::vector<std::string>{"Baker", "Clark", "Davis"}));
    Env->Answers = {mrYes};
    QTest::mouseClick(Form->bbnAmend, Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041030.123"));
    QCOMPARE(TreeNames(),
             (std::vector<std::string>{"20041000.123", "20041020.123", "20041030.123"}));
  }

  // New builds on the newest file of each amendment, whatever numbers are
  // missing between them, and makes the month after.
  void NewMergesAcrossTheGaps() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    Folder.Write("20041002.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    Folder.Write("20041020.123", {Member("333333333", "Clark"), Member("444444444", "Davis")});
    TOpenForm Form;
    Env->Answers = {mrYes};
    QTest::mouseClick(Form->bbnNew, Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041100.123"));
    QCOMPARE(LastNamesOnDisk(Folder, "20041100.123"),
             (std::vector<std::string>{"Adams", "Baker", "Davis", "Clark"}));
    QVERIFY(!ReadOnlyMode);
  }

  // A revision whose first save failed is listed but was never written: the
  // revision before it stays writable, and the next Revise takes its number.
  void ARevisionLeftUnwrittenIsTakenAgain_data() {
    QTest::addColumn<int>("Fault");
    QTest::newRow(FaultName(TWriteFault::Raised)) << int(TWriteFault::Raised);
    QTest::newRow(FaultName(TWriteFault::Short)) << int(TWriteFault::Short);
  }
  void ARevisionLeftUnwrittenIsTakenAgain() {
    QFETCH(int, Fault);
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    TOpenForm Form;
    Env->Answers = {mrYes};
    {
      TFailingDisk Disk(static_cast<TWriteFault>(Fault));
      QTest::mouseClick(Form->bbnRevise, Qt::LeftButton);
    }
    QCOMPARE(OpenName(), std::string("20041001.123"));
    QVERIFY(!Folder.Exists("20041001.123"));
    Env->Answers = {mrNo};  // "Data modified! Save?": the copy is dropped
    QTest::mouseClick(Form->dbnPrev->Button(nbPrior), Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QVERIFY(!ReadOnlyMode);
    QVERIFY(Form->bbnInsert->isEnabled());
    Env->Answers = {mrYes};
    QTest::mouseClick(Form->bbnRevise, Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041001.123"));
    QCOMPARE(LastNamesOnDisk(Folder, "20041001.123"), (std::vector<std::string>{"Adams", "Baker"}));
    QCOMPARE(TreeNames(), (std::vector<std::string>{"20041000.123", "20041001.123"}));
    QVERIFY(!ReadOnlyMode);
  }

  // New after a revision of a later amendment whose first save failed: the
  // amendment's written revision is merged, not passed over with its members.
  void NewAfterARevisionLeftUnwrittenKeepsItsAmendment() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    Folder.Write("20041010.123", {Member("222222222", "Baker")});
    TOpenForm Form;
    QCOMPARE(OpenName(), std::string("20041010.123"));
    Env->Answers = {mrYes};
    {
      TFailingDisk Disk(TWriteFault::Raised);
      QTest::mouseClick(Form->bbnRevise, Qt::LeftButton);
    }
    QCOMPARE(OpenName(), std::string("20041011.123"));
    Env->Answers = {mrNo};  // "Data modified! Save?": the copy is dropped
    QTest::mouseClick(Form->dbnPrev->Button(nbPrior), Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041010.123"));
    Env->Answers = {mrYes};
    QTest::mouseClick(Form->bbnNew, Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041100.123"));
    QCOMPARE(LastNamesOnDisk(Folder, "20041100.123"), (std::vector<std::string>{"Adams", "Baker"}));
  }

  // The open file removed by hand, with no other revision of its amendment on
  // disk: Revise still makes a copy of what the form shows, as revision 1.
  void ReviseCopiesAnOpenFileRemovedByHand() {
    TTestFolder Folder;
    Folder.Write("20041010.123", {Member("111111111", "Adams")});
    Folder.Write("20041000.123", {Member("222222222", "Baker")});
    TOpenForm Form;
    OpenFile(Form.Form, 10, 2004, 1, 0);
    QVERIFY(QFile::remove(QString::fromStdString(Folder.Path("20041010.123"))));
    Env->Answers = {mrYes};
    QTest::mouseClick(Form->bbnRevise, Qt::LeftButton);
    QCOMPARE(OpenName(), std::string("20041011.123"));
    QCOMPARE(LastNamesOnDisk(Folder, "20041011.123"), std::vector<std::string>{"Adams"});
    QVERIFY(!ReadOnlyMode);
  }

 private:
  std::unique_ptr<TFakeEnv> Env;
};

QTEST_MAIN(TestVMainNumberGaps)
#include "test_VMain_NumberGaps.moc"
