// A file holding values the program cannot keep: amounts that fit their columns
// but not a stored amount, or totals too large for the trailer. Such a file is
// told once and shown read-only with nothing built from it, and the window can
// always be left; the file on disk is never touched.

#include "DetailFormFixture.h"
#include "HandEditFixture.h"

namespace {

// Raw bytes over a field of one line: 0 the header, k member k, -1 the trailer.
struct TPatch {
  int Line;
  const std::string* Field;
  const char* Bytes;
};

struct TBadFile {
  const char* What;
  std::vector<TPatch> Patches;
  std::string Error;  // the one box the opening shows
  size_t Keep = 0;    // bytes of the file kept after the patches; 0 keeps them all
};

// The box for a file of the name 20041000.123 that holds Value beyond Limit.
std::string Beyond(const char* Value, const char* Limit = "21,474,836.47") {
  return std::string("The file 20041000.123 holds ") + Value + " beyond " + Limit +
         ", which the program cannot store. It is shown read-only and without its members, so that "
         "nothing is saved or built from what the program cannot store.";
}

// Three members of 70.00 regular and 12.50 health, the patches put over them.
const std::vector<TBadFile>& BadFiles() {
  static const std::vector<TBadFile> Files = {
      {"voluntary total beyond the stored range",
       {{1, &fnContribVoluntaryPostTax, "1500000000"},
        {2, &fnContribVoluntaryPostTax, "1500000000"},
        {3, &fnContribVoluntaryPostTax, "1500000000"},
        {-1, &fnTotalVolContribAmt, "4500000000"},
        {-1, &fnTotalReceivables, "4500024750"}},
       Beyond("a total")},
      {"voluntary total beyond the range, a blank gender to fill",
       {{1, &fnGenderCD, " "},
        {1, &fnContribVoluntaryPostTax, "1500000000"},
        {2, &fnContribVoluntaryPostTax, "1500000000"},
        {3, &fnContribVoluntaryPostTax, "1500000000"}},
       Beyond("a total")},
      {"sums that fit, a grand total that does not",
       {{1, &fnContribEmployeePreTax, "1500000000"}, {2, &fnContribEmployerPreTax, "1500000000"}},
       Beyond("a total")},
      {"a member's amount beyond its field",
       {{2, &fnContribContractPostTax, "9999999999"}},
       Beyond("an amount")},
      {"a member's amount beyond its field, a blank gender to fill",
       {{1, &fnGenderCD, " "}, {2, &fnContribContractPostTax, "9999999999"}},
       Beyond("an amount")},
      {"a negative pay beyond its field",
       {{3, &fnSalaryPensionAmount, "-9999999999"}},
       Beyond("an amount")},
      // Read as 0, the count would fail the file's check and tick "Allow
      // incomplete saves" with nothing to show for it.
      {"a trailer record count beyond its field",
       {{-1, &fnTotalRecCount, "99999999999"}},
       Beyond("a record count", "2,147,483,647")},
      // The members read before the cut hold a value that cannot be kept: the
      // file is told once, for that value, and shows no member.
      {"cut short inside the third member, the second's amount beyond its field",
       {{2, &fnContribContractPostTax, "9999999999"}},
       Beyond("an amount"),
       54 + 2 * 328 + 150},
  };
  return Files;
}

// Writes the three members, then the patches over their lines.
void WriteBadFile(const TTestFolder& Folder, const std::string& Name, const TBadFile& Bad) {
  Folder.Write(Name, {Member("111111111", "Adams"), Member("222222222", "Baker"), Member("333333333", "Clark")});
  std::string File = Folder.Read(Name);
  for (const TPatch& P : Bad.Patches) {
    const TField& F = LayoutField(ListOfLine(P.Line), *P.Field);
    std::string Bytes = P.Bytes;
    Bytes.resize(static_cast<size_t>(F.Length), ' ');
    File.replace(LineStart(File, P.Line) + static_cast<size_t>(F.Start - 1), Bytes.size(), Bytes);
  }
  if (Bad.Keep > 0) File.resize(Bad.Keep);
  WriteBytes(Folder.Path(Name), File);
}

// What the member commands offer, and whether the grids' one data row is
// hidden, as one text: "Detail Sort Search ShowErrors ShowAll Insert", each
// + or -, then "hidden row" or "row shown".
std::string MemberCommands(const TOpenForm& Form) {
  std::string Text;
  for (TBitBtn* B : {Form->bbnEdit, Form->bbnSort, Form->bbnSearch, Form->bbnShowErr, Form->bbnShowAll,
                     Form->bbnInsert})
    Text += B->isEnabled() ? '+' : '-';
  const bool Hidden = Form->sgrDemogr->RowHeights(1) == 0 && Form->sgrContr->RowHeights(1) == 0;
  return Text + (Hidden ? " hidden row" : " row shown");
}

// The members of the open file hidden, as after a search that found nobody.
void FilterOutEverybody(TOpenForm& Form) {
  for (TRecord* R : Trans->Details) R->Visible = false;
  Form->RefreshGrids();
  Form->SyncGridSelection();
}

// The grids shown, as the clerk left them: the commands follow what they show.
void VisitTheGrids(TOpenForm& Form) {
  Form->pgcTrans->SetActivePage(Form->tbsDemogr);
  Form->pgcTransChange();
}

// Exit, with the exit warning about an incomplete file answered Yes: the window
// must be gone, and no box but that warning shown on the way.
void ExitAndExpectTheWindowClosed(TOpenForm& Form, TFakeEnv& Env) {
  Env.Boxes.clear();
  Env.Answers = {mrYes};
  Form->bbnExit->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(Form.Form.isNull());
  QVERIFY(Env.Boxes.size() <= 1);
  for (const std::string& Text : Env.BoxTexts()) QVERIFY(Text.find("Exit now?") != std::string::npos);
}

}  // namespace

class TestVMainValuesBeyondRange : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitializeTransmittalUnits(); }
  void cleanupTestCase() { FinalizeTransmittalUnits(); }
  void init() {
    Env = std::make_unique<TFakeEnv>();
    Env->SetToday(2004, 11, 15);
  }
  void cleanup() { Env.reset(); }

  void OpensReadOnlyWithOneBoxAndCanBeLeft_data() {
    QTest::addColumn<int>("Case");
    for (size_t I = 0; I < BadFiles().size(); ++I) QTest::newRow(BadFiles()[I].What) << int(I);
  }
  void OpensReadOnlyWithOneBoxAndCanBeLeft() {
    QFETCH(int, Case);
    const TBadFile& Bad = BadFiles()[static_cast<size_t>(Case)];
    TTestFolder Folder;
    WriteBadFile(Folder, "20041000.123", Bad);
    const std::string Before = Folder.Read("20041000.123");

    TOpenForm Form;
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{Bad.Error});
    QCOMPARE(Env->Boxes[0].Icon, TMsgIcon::Warning);
    QCOMPARE(Env->Beeps, 1);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QVERIFY(ReadOnlyMode);
    QCOMPARE(Form->StatusBar->PanelText(2), std::string("Read Only"));
    QCOMPARE(Trans->Details.Count(), 0);  // nothing is built from it
    QVERIFY(!Form->FEditing);
    QVERIFY(!Form->bbnSave->isEnabled());
    QVERIFY(!Form->bbnInsert->isEnabled());
    QTest::keyClick(Form->edtEmployerName, Qt::Key_X);
    QVERIFY(!Form->bbnSave->isEnabled());

    ExitAndExpectTheWindowClosed(Form, *Env);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Folder.Read("20041000.123"), Before);
  }

  // Every load ends with the member commands offered as the grids now show
  // the file, whatever they offered before it: Detail and Sort with a member
  // shown, Show All with a member in the file, Insert on a file that may be
  // changed, Search and Show Errors always; the one empty row kept while nobody
  // is shown takes no room.
  void MemberCommandsFollowEveryLoad_data() {
    QTest::addColumn<QString>("Load");
    QTest::addColumn<QString>("Commands");
    QTest::newRow("opening a file beyond range") << "open" << "--++-- hidden row";
    QTest::newRow("moving onto a file beyond range") << "onto bad" << "--++-- hidden row";
    QTest::newRow("moving onto an earlier file from a list filtered to nobody")
        << "onto earlier" << "+++++- row shown";
    QTest::newRow("Cancel's reload of a file turned beyond range") << "cancel" << "--++-- hidden row";
    QTest::newRow("New from a list filtered to nobody") << "new" << "++++++ row shown";
    QTest::newRow("Revise of a list filtered to nobody") << "revise" << "--++++ hidden row";
    QTest::newRow("Amend") << "amend" << "--++-+ hidden row";
    QTest::newRow("the detail form's Cancel of a file turned beyond range")
        << "detail cancel" << "--++-- hidden row";
  }
  void MemberCommandsFollowEveryLoad() {
    QFETCH(QString, Load);
    QFETCH(QString, Commands);
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    if (Load == "open" || Load == "onto bad")
      WriteBadFile(Folder, "20041000.123", BadFiles()[0]);
    else
      Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    TOpenForm Form;
    Env->Answers = {mrYes};
    if (Load == "onto bad") {
      Form->dbnPrev->BtnClick(nbPrior);
      VisitTheGrids(Form);
      Form->pgcTrans->SetActivePage(Form->tbsTrans);
      Form->pgcTransChange();
      Form->dbnNext->BtnClick(nbNext);
    } else if (Load == "onto earlier") {
      FilterOutEverybody(Form);
      Form->dbnPrev->BtnClick(nbPrior);
      QCOMPARE(OpenName(), std::string("20040900.123"));
    } else if (Load == "cancel") {
      VisitTheGrids(Form);
      QTest::keyClick(Form->edtEmployerName, Qt::Key_X);
      WriteBadFile(Folder, "20041000.123", BadFiles()[0]);
      Env->Answers = {mrOk};
      Form->bbnCancel->click();
    } else if (Load == "new") {
      VisitTheGrids(Form);
      FilterOutEverybody(Form);
      Form->bbnNew->click();
      QCOMPARE(OpenName(), std::string("20041100.123"));
    } else if (Load == "revise") {
      VisitTheGrids(Form);
      FilterOutEverybody(Form);
      Form->bbnRevise->click();
      QCOMPARE(OpenName(), std::string("20041001.123"));
    } else if (Load == "amend") {
      VisitTheGrids(Form);
      Form->bbnAmend->click();
      QCOMPARE(OpenName(), std::string("20041010.123"));
    } else if (Load == "detail cancel") {
      VisitTheGrids(Form);
      std::string Under;
      DETAIL(Form, false, [&](TfrmMbrDetail* D) {
        TypeInto(D->edtLastName, "Adamson");
        QCOMPARE(D->Mode, 'E');
        WriteBadFile(Folder, "20041000.123", BadFiles()[0]);
        Env->Answers = {mrOk};
        QTest::mouseClick(D->bbnCancel, Qt::LeftButton);
        Under = MemberCommands(Form);
      });
      QCOMPARE(Under, Commands.toStdString());
    }
    QCOMPARE(MemberCommands(Form), Commands.toStdString());
  }

  // Moving away and back opens it again, with its one box each time; Cancel on
  // it reads nothing and tells nothing.
  void MovingToItAndCancelRaiseNothingFurther() {
    TTestFolder Folder;
    Folder.Write("20040900.123", {Member("111111111", "Adams")});
    WriteBadFile(Folder, "20041000.123", BadFiles()[0]);
    const std::string Before = Folder.Read("20041000.123");
    TOpenForm Form;
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{BadFiles()[0].Error});

    Form->dbnPrev->BtnClick(nbPrior);
    QCOMPARE(OpenName(), std::string("20040900.123"));
    QCOMPARE(Trans->Details.Count(), 1);
    QCOMPARE(Env->Boxes.size(), size_t(1));

    Form->dbnNext->BtnClick(nbNext);
    QCOMPARE(OpenName(), std::string("20041000.123"));
    QCOMPARE(Env->BoxTexts(), (std::vector<std::string>{BadFiles()[0].Error, BadFiles()[0].Error}));
    QVERIFY(ReadOnlyMode);

    Form->bbnCancel->click();
    QCOMPARE(Env->Boxes.size(), size_t(2));
    QVERIFY(ReadOnlyMode);
    QVERIFY(!Form->bbnSave->isEnabled());

    ExitAndExpectTheWindowClosed(Form, *Env);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(Folder.Read("20041000.123"), Before);
  }

  // An edit is pending when the file on disk turns into one that cannot be
  // kept: Cancel reads it again and tells it once, and while that box is up the
  // grids show none of the members that were dropped.
  void CancelWhoseReloadRaisesShowsNoMemberUnderItsBox() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    QTest::keyClick(Form->edtEmployerName, Qt::Key_X);
    QVERIFY(Form->FEditing);
    const TBadFile& Bad = BadFiles()[3];  // a member's amount beyond its field
    WriteBadFile(Folder, "20041000.123", Bad);
    std::vector<std::string> UnderTheBox;
    Env->WhileShown = [&] {
      UnderTheBox = {Form->sgrDemogr->Cells(0, 1), Form->sgrContr->Cells(0, 1), std::to_string(VisibleRows.size())};
    };
    Form->bbnCancel->click();
    QCOMPARE(Env->BoxTexts(), std::vector<std::string>{Bad.Error});
    QCOMPARE(UnderTheBox, (std::vector<std::string>{"", "", "0"}));
    QVERIFY(ReadOnlyMode);
    QVERIFY(!Form->FEditing);
    QCOMPARE(Trans->Details.Count(), 0);
  }

  // An edit is pending when the file on disk turns into one that cannot be
  // kept: No to the save question reads it again, which tells the error once,
  // and the window closes all the same.
  void ExitAnsweredNoClosesWhenTheReloadRaises() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    QVERIFY(Env->Boxes.empty());
    QTest::keyClick(Form->edtEmployerName, Qt::Key_X);
    QVERIFY(Form->FEditing);
    WriteBadFile(Folder, "20041000.123", BadFiles()[0]);
    const std::string Before = Folder.Read("20041000.123");

    Env->Answers = {mrNo, mrOk, mrYes};
    Form->bbnExit->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Form.Form.isNull());
    QCOMPARE(Env->BoxTexts(), (std::vector<std::string>{"Data modified! Save?", BadFiles()[0].Error}));
    QCOMPARE(Folder.Read("20041000.123"), Before);
  }

 private:
  std::unique_ptr<TFakeEnv> Env;
};

QTEST_MAIN(TestVMainValuesBeyondRange)
#include "test_VMain_ValuesBeyondRange.moc"
