// The member detail form's commands: the save question, saving (a new member
// included), Insert, Delete, Cancel and closing, each checked against the file.

#include "DetailFormFixture.h"

namespace {

// Copies the fixture's member for this SSN and last name and adds a first name, so that members
// can be told apart once the list is sorted again.
TTestMember Named(const std::string& SSN, const std::string& Last, const std::string& First) {
  TTestMember M = Member(SSN, Last);
  M.First = First;
  return M;
}

// Where member Number's line starts in a file.
size_t MemberLineStart(int Number) { return 54 + static_cast<size_t>(Number - 1) * 328; }

// Counts whole member lines as the file's size less 154, divided by 328, truncated: a file of 810
// bytes gives (810 - 154) / 328 = 2, and one of 154 bytes gives 0, the size the delete test below
// expects once no member is left.
int MembersOnDisk(const TTestFolder& Folder, const std::string& Name) {
  return static_cast<int>((Folder.Read(Name).size() - 154) / 328);
}

}  // namespace

// A Qt Test case in which each private slot is a test function; a slot ending in _data supplies
// the rows that the slot of the same name reads with QFETCH.
class TestVDemogrCommands : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first test function; cleanupTestCase undoes it after the last one.
  void initTestCase() { InitializeTransmittalUnits(); }
  void cleanupTestCase() { FinalizeTransmittalUnits(); }
  // Runs before every test function and every data row, so each one starts with a new fake
  // environment whose today is fixed, and with no queued answers or recorded boxes.
  void init() {
    Env = std::make_unique<TFakeEnv>();
    Env->SetToday(2004, 11, 15);
  }
  // Drops the environment, so that no answers, boxes or beeps left by one test reach the next.
  void cleanup() { Env.reset(); }

  // Each row sets the answer to the save question that Next asks after an edit. Cancel stays on
  // Adams with the edit still shown. No moves on to Baker and leaves the file as it was. Yes saves
  // and then moves. Yes with a failing edit neither saves nor moves.
  void ConfirmationAnswers_data() {
    QTest::addColumn<int>("Answer");
    QTest::addColumn<bool>("Mended");    // the edit passes the checks
    QTest::addColumn<bool>("Moved");     // Next went on to the second member
    QTest::addColumn<QString>("Saved");  // the first member's last name on disk afterwards
    QTest::addColumn<QString>("Shown");  // the last name shown afterwards
    QTest::newRow("Cancel") << int(mrCancel) << true << false << "Adams"
                            << "Adamson";
    QTest::newRow("No") << int(mrNo) << true << true << "Adams"
                        << "Baker";
    QTest::newRow("Yes") << int(mrYes) << true << true << "Adamson"
                         << "Baker";
    QTest::newRow("Yes, check fails") << int(mrYes) << false << false << "Adams"
                                      << "Adams5";
  }
  void ConfirmationAnswers() {
    QFETCH(int, Answer);
    QFETCH(bool, Mended);
    QFETCH(bool, Moved);
    QFETCH(QString, Saved);
    QFETCH(QString, Shown);
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    TOpenForm Form;
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      // "Adamson" passes the member checks and "Adams5" fails them, which is what Mended selects.
      TypeInto(D->edtLastName, Mended ? "Adamson" : "Adams5");
      QCOMPARE(D->Mode, 'E');
      // The fake environment hands this answer to the next box it shows, in place of a clerk.
      Env->Answers = {Answer};
      // The slot is called directly rather than through a button click.
      D->bbnNextClick();
      QCOMPARE(Env->Boxes.front().Caption, std::string("Member Detail"));
      QCOMPARE(Env->Boxes.front().Text, std::string("Save the current record?"));
      QCOMPARE(Env->Boxes.front().Buttons, TMsgButtons::YesNoCancel);
      QCOMPARE(Env->Boxes.front().Icon, TMsgIcon::None);
      // CurIndex is 1, Baker, only when Next actually moved.
      QCOMPARE(Trans->CurIndex, Moved ? 1 : 0);
      QCOMPARE(D->edtLastName->Text(), Shown.toStdString());
      // The form is browsing again ('B') only once Baker is shown; otherwise it is still editing
      // ('E').
      QCOMPARE(D->Mode, Shown == "Baker" ? 'B' : 'E');
    });
    QCOMPARE(MemberLine(Folder.Read("20041000.123"), 1).substr(15, 25),
             Saved.toStdString() + std::string(25 - static_cast<size_t>(Saved.size()), ' '));
  }

  // A new member whose city is empty fails its check on Save. It stays in 'I' mode, already
  // counted in Details and in the grids but absent from disk, with the focus on the city box.
  // After the city is mended, one more Save writes it once: two lines on disk and still two in
  // Details.
  void NewMemberFailingItsCheckStaysUntilMendedAndIsSavedOnce() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    DETAIL(Form, true, [&](TfrmMbrDetail* D) {
      FillMember(D, "555555555", "Young");
      D->edtCity->SetText("");
      D->bbnSave->click();
      QCOMPARE(Env->BoxTexts().back(), std::string("The city is required!"));
      QCOMPARE(D->Mode, 'I');
      QCOMPARE(D->stbMessage->PanelText(0), std::string("Inserting..."));
      // Details already holds the new member after the failed save, so a second save must not add
      // it again.
      QCOMPARE(Trans->Details.Count(), 2);
      QCOMPARE(Form->sgrDemogr->RowCount(), 3);  // the grids show it already
      QCOMPARE(MembersOnDisk(Folder, "20041000.123"), 1);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(D->edtCity));

      D->edtCity->SetText("Troy");
      D->bbnSave->click();
      QCOMPARE(D->Mode, 'B');
      QCOMPARE(Trans->Details.Count(), 2);
      QCOMPARE(MembersOnDisk(Folder, "20041000.123"), 2);
      QCOMPARE(D->mskSSN->Text(), std::string("555555555"));
    });
  }

  // Insert from Baker, then a failed save ('I', three members in memory), then Cancel. Cancel
  // removes the new member from memory, goes back to browsing and shows Baker again.
  void CancelDropsTheNewMember() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    TOpenForm Form;
    // Row 2 selects Baker, so that the test can check which member comes back after Cancel.
    Form->sgrDemogr->SetRow(2);
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      D->bbnInsert->click();
      QCOMPARE(D->Mode, 'A');
      FillMember(D, "555555555", "Young");
      D->edtFirstName->SetText("");
      D->bbnSave->click();
      QCOMPARE(D->Mode, 'I');
      QCOMPARE(Trans->Details.Count(), 3);
      D->bbnCancel->click();
      QCOMPARE(D->Mode, 'B');
      QCOMPARE(Trans->Details.Count(), 2);
      // The member shown before Insert is shown again.
      QCOMPARE(D->edtLastName->Text(), std::string("Baker"));
    });
    // The failed save wrote nothing, so the file still holds two members.
    QCOMPARE(MembersOnDisk(Folder, "20041000.123"), 2);
  }

  // A file without members opens the detail form with nothing to show. Cancel there closes the
  // form without a question, and the transmittal page is active again.
  void CancelOfANewMemberInAnEmptyFileCloses() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {});
    TOpenForm Form;
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      D->bbnCancel->click();
      // Lets queued events run, so the close has taken effect before visibility is checked.
      Settle();
      QVERIFY(!D->isVisible());
      QVERIFY(Env->Boxes.empty());  // no question about what was just cancelled
    });
    QCOMPARE(Form->pgcTrans->ActivePage(), Form->tbsTrans);
  }

  // Cancel reads the file again. When that read now stops short (a member line
  // was cut off on disk meanwhile) or raises (an amount beyond its field), the
  // file is read-only in both forms, as if it had been opened so, and no save
  // writes it.
  void CancelOnAFileNoLongerReadWholeLeavesBothFormsReadOnly_data() {
    // Raises picks the damage: an amount that overflows its field raises while reading, and a
    // truncated line stops the read short.
    QTest::addColumn<bool>("Raises");
    QTest::newRow("a member line cut short") << false;
    QTest::newRow("an amount beyond its field") << true;
  }
  void CancelOnAFileNoLongerReadWholeLeavesBothFormsReadOnly() {
    QFETCH(bool, Raises);
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker"),
                                  Member("333333333", "Clark")});
    const std::string Path = Folder.Path("20041000.123");
    std::string Damaged = Folder.Read("20041000.123");
    // The member line of member 2 starts at 54 + 328 = 382. The replacement writes 11 bytes at 382
    // + 315 = 697, while the resize keeps 482 bytes, member 1 whole and part of member 2.
    if (Raises)
      Damaged.replace(MemberLineStart(2) + 315, 11, "9999999999 ");  // its contracts amount
    else
      Damaged.resize(MemberLineStart(2) + 100);
    TOpenForm Form;
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      TypeInto(D->edtLastName, "Adamson");
      QCOMPARE(D->Mode, 'E');
      // The damage is written only after the form has opened, so the re-read done by Cancel is the
      // first read to meet it.
      WriteBytes(Path, Damaged);
      D->bbnCancel->click();
      // Told once, as opening the file would tell it.
      if (Raises) {
        // When the read raises, no member is kept, so Details is empty and the form shows blank
        // fields.
        QCOMPARE(Env->BoxTexts(),
                 std::vector<std::string>{
                     "The file 20041000.123 holds an amount beyond 21,474,836.47, which the program cannot "
                     "store. It is shown read-only and without its members, so that nothing is saved or "
                     "built from what the program cannot store."});
        QCOMPARE(Trans->Details.Count(), 0);
        QCOMPARE(D->edtLastName->Text(), std::string());
      } else {
        QCOMPARE(Env->BoxTexts(),
                 std::vector<std::string>{"The file 20041000.123 could not be read completely. It is shown "
                                          "read-only, so that a save cannot drop the members that were not "
                                          "read."});
        // When the read is cut short, the one member read before the cut stays and is shown.
        QCOMPARE(Trans->Details.Count(), 1);
        QCOMPARE(D->edtLastName->Text(), std::string("Adams"));
      }
      QCOMPARE(D->Mode, 'B');
      // The read-only flag shows in both status bars, disables the editing buttons on both forms
      // and makes the SSN box read-only.
      QVERIFY(ReadOnlyMode);
      QCOMPARE(Form->StatusBar->PanelText(2), std::string("Read Only"));
      QVERIFY(!Form->bbnSave->isEnabled());
      QVERIFY(!Form->bbnInsert->isEnabled());
      QCOMPARE(D->stbMessage->PanelText(1), std::string("Read Only"));
      QVERIFY(D->mskSSN->isReadOnly());
      QVERIFY(!D->tbsDemogr->isEnabled());
      for (TBitBtn* B : {D->bbnInsert, D->bbnDel, D->bbnSave, D->bbnCancel}) QVERIFY(!B->isEnabled());
      // Neither form's save writes it, by its button or otherwise.
      D->bbnSave->click();
      QVERIFY(!Form->SaveTransmittal());
      QCOMPARE(ReadBytes(Path), Damaged);
      // And the form is left without a question.
      Env->Boxes.clear();
      D->bbnExit->click();
      Settle();
      QVERIFY(!D->isVisible());
      QVERIFY(Env->Boxes.empty());
    });
    // The form's own Save, pressed after the detail form has closed, also leaves the damaged bytes
    // as they are.
    Form->bbnSave->click();
    QCOMPARE(ReadBytes(Path), Damaged);
  }

  // Yes deletes the only member. The question shows the SSN with dashes, there is no beep, and the
  // file shrinks to 154 bytes. The form then waits for a new member ('A') with a blank SSN. After
  // it closes, Details is empty and the transmittal page is active.
  void DeletingTheOnlyMemberWritesAnEmptyFile() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      Env->Answers = {mrYes};
      D->bbnDel->click();
      QCOMPARE(Env->Boxes.front().Text,
               std::string("Are you sure that you want to delete member \"111-11-1111\"?"));
      QCOMPARE(Env->Boxes.front().Caption, std::string("KSF Transmittal Software"));
      QCOMPARE(Env->Boxes.front().Buttons, TMsgButtons::YesNo);
      QCOMPARE(Env->Beeps, 0);
      QCOMPARE(Folder.Read("20041000.123").size(), size_t(154));
      QVERIFY(!HeaderOnly);
      QCOMPARE(D->Mode, 'A');
      QCOMPARE(D->mskSSN->Text(), std::string());
    });
    QCOMPARE(Trans->Details.Count(), 0);
    QCOMPARE(Form->pgcTrans->ActivePage(), Form->tbsTrans);
  }

  // No keeps the member in memory and in browse mode, and the file stays byte for byte the same.
  void DeleteAnsweredNoKeepsTheMember() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    const std::string Before = Folder.Read("20041000.123");
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      Env->Answers = {mrNo};
      D->bbnDel->click();
      QCOMPARE(Trans->Details.Count(), 1);
      QCOMPARE(D->Mode, 'B');
    });
    QCOMPARE(Folder.Read("20041000.123"), Before);
  }

  // A save that fails must not leave the member gone from memory while the file
  // still holds it: the member comes back, and the failure is told.
  void FailedSaveAfterDeleteBringsTheMemberBack_data() {
    QTest::addColumn<int>("Members");
    QTest::addColumn<bool>("Raises");  // the file system refuses, rather than the save saying no
    QTest::newRow("only member, save says no") << 1 << false;
    QTest::newRow("only member, file system refuses") << 1 << true;
    QTest::newRow("one of two, save says no") << 2 << false;
    QTest::newRow("one of two, file system refuses") << 2 << true;
  }
  // Runs the delete against a save that fails, with one member or with two.
  void FailedSaveAfterDeleteBringsTheMemberBack() {
    QFETCH(int, Members);
    QFETCH(bool, Raises);
    TTestFolder Folder;
    std::vector<TTestMember> List{Member("111111111", "Adams"), Member("222222222", "Baker")};
    // Keeps only the first Members entries of the two-member list.
    List.resize(static_cast<size_t>(Members));
    Folder.Write("20041000.123", List);
    TOpenForm Form;
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      // A folder put where the file was makes writing raise. The other branch gives the
      // transmittal a name that the save refuses without raising.
      if (Raises) {
        std::filesystem::remove(Folder.Path("20041000.123"));
        std::filesystem::create_directory(Folder.Path("20041000.123"));
      } else {
        Trans->FileName = Folder.Path("2004.123");  // too short a name to be written
      }
      Env->Answers = {mrYes};
      D->bbnDel->click();
      // The member comes back at index 0 and is shown again in browse mode.
      QCOMPARE(Trans->Details.Count(), Members);
      QCOMPARE(Trans->CurIndex, 0);
      QCOMPARE(D->mskSSN->Text(), std::string("111111111"));
      QCOMPARE(D->Mode, 'B');
      // A refusal that raises is reported in an error box, while a save that returns false shows
      // the plain message.
      QCOMPARE(Env->Boxes.back().Kind, Raises ? TMsgKind::ErrorBox : TMsgKind::MessageBox);
      if (!Raises) QCOMPARE(Env->BoxTexts().back(), std::string("Coudn't save the file!"));
      QVERIFY(!HeaderOnly);
      // Neither form's box for allowing incomplete saves is left checked by the failed attempt.
      QVERIFY(!D->chbSaveError->Checked());
      QVERIFY(!Form->chbSaveError->Checked());
    });
    QCOMPARE(Form->sgrDemogr->Cells(0, 1), std::string("Adams"));
  }

  // Without a member whose amount is negative the totals may grow beyond what
  // the trailer holds: the delete is refused in the totals panel's words, and
  // the member comes back, in memory and in the grids, the file unchanged and
  // the form open on the member, also when it was the only one shown.
  void DeleteWhoseTotalsNoLongerFitKeepsTheMember_data() {
    QTest::addColumn<bool>("OnlyShown");
    QTest::newRow("one of three shown") << false;
    QTest::newRow("the only one shown") << true;
  }
  // The three voluntary amounts sum to 21,000,000 + (-1,000,000) + 1,000,000 = 21,000,000.
  // Removing Baker's negative amount leaves 21,000,000 + 1,000,000 = 22,000,000, the figure named
  // in the refusal.
  void DeleteWhoseTotalsNoLongerFitKeepsTheMember() {
    QFETCH(bool, OnlyShown);
    TTestFolder Folder;
    TTestMember A = Member("111111111", "Adams"), B = Member("222222222", "Baker"), C = Member("333333333", "Clark");
    A.Voluntary = 21000000;
    B.Voluntary = -1000000;
    C.Voluntary = 1000000;
    Folder.Write("20041000.123", {A, B, C});
    const std::string Before = Folder.Read("20041000.123");
    TOpenForm Form;
    // Keeps the box's starting state, so that the delete can be checked to put it back.
    const bool Allowed = Form->chbSaveError->Checked();
    // With Adams and Clark hidden, Baker is the only member the grids show.
    if (OnlyShown)
      for (int I : {0, 2}) Trans->Details[I]->Visible = false;
    Trans->CurIndex = 1;
    // CurIndex is set before the grids are refreshed, so the detail form opens on Baker.
    Form->RefreshGrids();
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      QCOMPARE(D->mskSSN->Text(), std::string("222222222"));
      Env->Answers = {mrYes};
      D->bbnDel->click();
      Settle();
      // Exactly two boxes appear, the question and then the refusal, with no third from the save.
      QCOMPARE(Env->BoxTexts(), (std::vector<std::string>{
                                    "Are you sure that you want to delete member \"222-22-2222\"?",
                                    TotalBeyondRefusal("Voluntary Total", "22,000,000.00")}));
      QCOMPARE(Trans->Details.Count(), 3);
      QCOMPARE(Trans->CurIndex, 1);
      QCOMPARE(Trans->Details[1]->GetAsString(fnMemberSSN), std::string("222222222"));
      QCOMPARE(D->mskSSN->Text(), std::string("222222222"));
      QCOMPARE(D->Mode, 'B');
      QVERIFY(D->isVisible());
      QCOMPARE(D->chbSaveError->Checked(), Allowed);
      QCOMPARE(Folder.Read("20041000.123"), Before);
    });
    QCOMPARE(Form->chbSaveError->Checked(), Allowed);
    QCOMPARE(Form->sgrDemogr->Cells(0, Form->sgrDemogr->Row()), std::string("Baker"));
    // The panel still shows the file's voluntary total.
    QCOMPARE(Form->lblVoluntary->text(), QString("$21,000,000.00"));
  }

  // Row 3 is Clark, the last member. After Clark is deleted, Baker at index 1 is shown.
  void DeletingTheLastMemberShowsTheOneBefore() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker"),
                                  Member("333333333", "Clark")});
    TOpenForm Form;
    Form->sgrDemogr->SetRow(3);
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      Env->Answers = {mrYes};
      D->bbnDel->click();
      QCOMPARE(D->edtLastName->Text(), std::string("Baker"));
      QCOMPARE(D->Mode, 'B');
      QCOMPARE(Trans->CurIndex, 1);
    });
    QCOMPARE(MembersOnDisk(Folder, "20041000.123"), 2);
  }

  // With Baker deleted, index 1 holds Clark, which is hidden. Adams before it is hidden too, so
  // Dodd, now at index 2, is shown.
  void DeleteShowsTheNearestVisibleMember() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker"),
                                  Member("333333333", "Clark"), Member("444444444", "Dodd")});
    TOpenForm Form;
    Trans->Details[0]->Visible = false;
    Trans->Details[2]->Visible = false;
    Trans->CurIndex = 1;
    Form->RefreshGrids();
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      QCOMPARE(D->edtLastName->Text(), std::string("Baker"));
      Env->Answers = {mrYes};
      D->bbnDel->click();
      // Clark, now at Baker's place, is hidden; Adams before it too: Dodd after it.
      QCOMPARE(D->edtLastName->Text(), std::string("Dodd"));
      QVERIFY(D->isVisible());
    });
  }

  // Hidding Adams leaves Baker as the only visible member. Deleting Baker empties the filter,
  // which closes the form, while the hidden Adams stays in memory and on disk.
  void DeleteThatEmptiesTheFilterCloses() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Member("222222222", "Baker")});
    TOpenForm Form;
    Trans->Details[0]->Visible = false;
    Trans->CurIndex = 1;
    Form->RefreshGrids();
    bool Closed = false;
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      Env->Answers = {mrYes};
      D->bbnDel->click();
      Settle();
      // The result is kept here and checked after DETAIL returns.
      Closed = !D->isVisible();
    });
    QVERIFY(Closed);
    QCOMPARE(MembersOnDisk(Folder, "20041000.123"), 1);
    QCOMPARE(Trans->Details.Count(), 1);
  }

  // The file is saved whatever the remaining members hold, and both boxes show
  // their earlier state again.
  void DeleteSavesUncheckedAndRestoresTheBoxes_data() {
    QTest::addColumn<bool>("Allowed");
    QTest::newRow("incomplete saves not allowed") << false;
    QTest::newRow("incomplete saves allowed") << true;
  }
  // Baker's health amount is zero. Deleting Adams still writes the other two members without
  // showing any messages, and both boxes end in the state they started in.
  void DeleteSavesUncheckedAndRestoresTheBoxes() {
    QFETCH(bool, Allowed);
    TTestFolder Folder;
    TTestMember Bad = Member("222222222", "Baker");
    Bad.Health = 0;
    Folder.Write("20041000.123", {Member("111111111", "Adams"), Bad, Member("333333333", "Clark")});
    TOpenForm Form;
    Form->chbSaveError->SetChecked(Allowed);
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      Env->Answers = {mrYes};
      D->bbnDel->click();
      QCOMPARE(D->chbSaveError->Checked(), Allowed);
      QCOMPARE(Form->chbSaveError->Checked(), Allowed);
      QVERIFY(Env->ShownMessages.empty());
    });
    QCOMPARE(MembersOnDisk(Folder, "20041000.123"), 2);
    QCOMPARE(Form->chbSaveError->Checked(), Allowed);
  }

  // CurIndex 1 points past the single member. Del then shows one error box and removes nothing,
  // and the index is set back to 0 before the body ends.
  void InvalidDeleteIsAnError() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      Trans->CurIndex = 1;
      D->bbnDel->click();
      QCOMPARE(Env->Boxes.size(), size_t(1));
      QCOMPARE(Env->Boxes[0].Kind, TMsgKind::ErrorBox);
      QCOMPARE(Env->Boxes[0].Text, std::string("Invalid delete"));
      QCOMPARE(Trans->Details.Count(), 1);
      Trans->CurIndex = 0;
    });
  }

  // The file holds Clark, Adams, Baker in that order, and row 1 shows Clark. Closing sorts the
  // list by SSN: Adams goes to index 0 and Clark to 2, and CurIndex and the grid row follow Clark.
  void ClosingResortsAndKeepsTheMember() {
    TTestFolder Folder;
    // File order is not SSN order; closing sorts by SSN again.
    Folder.Write("20041000.123",
                 {Named("333333333", "Clark", "Cy"), Named("111111111", "Adams", "Al"),
                  Named("222222222", "Baker", "Bo")});
    TOpenForm Form;
    Form->sgrDemogr->SetRow(1);
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      QCOMPARE(D->edtLastName->Text(), std::string("Clark"));
      D->bbnExit->click();
      Settle();
      QVERIFY(!D->isVisible());
    });
    QCOMPARE(Trans->Details[0]->GetAsString(fnLastName), std::string("Adams"));
    QCOMPARE(Trans->CurIndex, 2);
    QCOMPARE(Form->sgrDemogr->Cells(0, Form->sgrDemogr->Row()), std::string("Clark"));
  }

  void ClosingWithEditsAsksAndMayStay() {
    TTestFolder Folder;
    Folder.Write("20041000.123", {Member("111111111", "Adams")});
    TOpenForm Form;
    DETAIL(Form, false, [&](TfrmMbrDetail* D) {
      TypeInto(D->edtLastName, "Adamson");
      Env->Answers = {mrCancel};
      D->bbnExit->click();
      Settle();
      QVERIFY(D->isVisible());
      QCOMPARE(D->edtLastName->Text(), std::string("Adamson"));
      Env->Answers = {mrYes};
      D->bbnExit->click();
      Settle();
      QVERIFY(!D->isVisible());
    });
    QCOMPARE(MemberLine(Folder.Read("20041000.123"), 1).substr(15, 7), std::string("Adamson"));
  }

  // A save whose member totals no longer fit the trailer (two voluntary amounts
  // of 15,000,000.00 make 30,000,000.00) writes nothing and tells it once; the
  // member stays being edited with Save offered, and the totals beside the
  // grids stay one set, the file's, also where a total before the one that
  // does not fit has changed. Leaving without saving puts the file back.
  void SaveWhoseTotalsNoLongerFitTheTrailer_data() {
    QTest::addColumn<bool>("NewMember");
    QTest::addColumn<QString>("Regular");  // typed too, when not empty
    QTest::addColumn<QString>("Message");
    QTest::newRow("second member's voluntary")
        << false << "" << QString::fromStdString(TotalBeyondRefusal("Voluntary Total", "30,000,000.00"));
    QTest::newRow("and its regular contribution")
        << false << "1400000.50" << QString::fromStdString(TotalBeyondRefusal("Voluntary Total", "30,000,000.00"));
    QTest::newRow("a new member's voluntary")
        << true << "" << QString::fromStdString(TotalBeyondRefusal("Voluntary Total", "31,000,000.00"));
  }
  // The file's voluntary amounts sum to 15,000,000 + 1,000,000 = 16,000,000. Typing 15,000,000 for
  // Baker gives 30,000,000, and a new member's 15,000,000 gives 31,000,000.
  void SaveWhoseTotalsNoLongerFitTheTrailer() {
    QFETCH(bool, NewMember);
    QFETCH(QString, Regular);
    QFETCH(QString, Message);
    TTestFolder Folder;
    TTestMember A = Member("111111111", "Adams", 1400000),
                B = Member("222222222", "Baker", 1400000);
    for (TTestMember* M : {&A, &B}) {
      M->Pensionable = M->Earnable = 20000000;
      M->Health = 250000;
    }
    A.Voluntary = 15000000;
    B.Voluntary = 1000000;
    Folder.Write("20041000.123", {A, B});
    const std::string Before = Folder.Read("20041000.123");
    TOpenForm Form;
    // Incomplete saves are not allowed here, so the member checks run on Save.
    QVERIFY(!Form->chbSaveError->Checked());
    // Reads the six total labels beside the grids, from the record count through to the grand
    // total.
    auto Panel = [&] {
      std::vector<QString> Texts;
      for (QLabel* L : {Form->lblRecordCount, Form->lblRegular, Form->lblHealth, Form->lblVoluntary,
                        Form->lblContracts, Form->lblGrandTotal})
        Texts.push_back(L->text());
      return Texts;
    };
    const std::vector<QString> PanelBefore = Panel();
    // The grand total is the 16,000,000.00 of voluntary amounts plus two members' 1,400,000.00 and
    // 250,000.00, which makes 19,300,000.00.
    QCOMPARE(PanelBefore[5], QString("$19,300,000.00"));
    // Row 2 is Baker, the member edited when NewMember is false.
    Form->sgrDemogr->SetRow(2);
    DETAIL(Form, NewMember, [&](TfrmMbrDetail* D) {
      if (NewMember) {
        FillMember(D, "555555555", "Young");
        const char* Amounts[] = {"20000000", "20000000", "100", "1400000",
                                 "250000",   "15000000", "0"};
        // Fills column 1 of the seven amount rows. Row 5 carries the 15,000,000 voluntary amount,
        // as in the typed case.
        for (int Row = 0; Row < 7; ++Row) D->stgAmt->SetCells(1, Row, Amounts[Row]);
      } else {
        QCOMPARE(D->mskSSN->Text(), std::string("222222222"));
        D->pgcDetail->SetActivePage(D->tbsContr);
        TypeIntoCell(D->stgAmt, 1, 5, "15000000.00");
        if (!Regular.isEmpty()) TypeIntoCell(D->stgAmt, 1, 3, Regular);
        QCOMPARE(D->Mode, 'E');
      }
      // Clearing the boxes makes the comparison below count only what the save shows.
      Env->Boxes.clear();
      QTest::mouseClick(D->bbnSave, Qt::LeftButton);
      Settle();
      // A failing QCOMPARE returns only from this lambda, so the Exit below still runs and closes
      // the form.
      [&] {
        QCOMPARE(Env->BoxTexts(), std::vector<std::string>{Message.toStdString()});
        QCOMPARE(Folder.Read("20041000.123"), Before);
        // A new member goes back to 'A' and a saved one stays in 'E', with Save still enabled.
        QCOMPARE(D->Mode, NewMember ? 'A' : 'E');
        QVERIFY(D->bbnSave->isEnabled());
        QCOMPARE(Trans->Details.Count(), 2);
        QCOMPARE(Panel(), PanelBefore);
      }();
      // Exit, not saving: the file as it is on disk comes back (also after a
      // failed check above, so that no member beyond the trailer outlives the form).
      Env->Boxes.clear();
      // No to the save question closes the form without saving.
      Env->Answers = {mrNo};
      QTest::mouseClick(D->bbnExit, Qt::LeftButton);
      Settle();
      QCOMPARE(Env->BoxTexts(), std::vector<std::string>{"Save the current record?"});
      QVERIFY(!D->isVisible());
    });
    QCOMPARE(Folder.Read("20041000.123"), Before);
    QCOMPARE(Panel(), PanelBefore);
    // Baker's voluntary amount in memory is the file's again.
    QCOMPARE(Trans->Details[1]->GetAsString(fnContribVoluntaryPostTax), std::string("1000000.00"));
  }

 private:
  // The fake environment shared by the test slots and set up again for each test.
  std::unique_ptr<TFakeEnv> Env;
};

// Generates the main that runs every test slot. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(TestVDemogrCommands)
#include "test_VDemogrCommands.moc"
