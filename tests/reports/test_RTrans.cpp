// The transaction report: what its run lays out for the members of the open
// transmittal, and its totals from the trailer.

#include <QApplication>

#include "RTrans.h"
#include "ReportFixture.h"

namespace {

using TBand = TReportBandType;

// Returns a marker text instead of failing when the run does not prepare or lays out no detail
// band, so a comparison against it fails with a readable message rather than a crash or an
// out-of-range access.
std::string FirstDetail(TfrmReportTrans& Report, const char* Name) {
  if (!Report.qrTrans->Prepare()) return "<no run>";
  const auto Details = BandsOf(Report.qrTrans->Layout(), TBand::Detail);
  return Details.empty() ? "<no detail>" : TextOf(Report.qrTrans->Layout(), Details[0], Name);
}

}  // namespace

class TestRTrans : public QObject {
  Q_OBJECT

 private slots:
  // The transmittal units are set up once before every test and torn down once after them all.
  void initTestCase() { InitializeTransmittalUnits(); }
  void cleanupTestCase() { FinalizeTransmittalUnits(); }

  // Details show only visible members, while the summary totals come from the trailer that Totals
  // fills from all ten records.
  void SearchLeavingThreeOfTenKeepsTheTotalsOfAllTen() {
    TReportTrans Data;
    Data.AddMany(10);
    for (int I = 0; I < 10; ++I) {
      TRecord* R = Data.T.Details[I];
      R->SetAsFloat(fnContribEmployeePreTax, 70 + I);
      R->SetAsFloat(fnContribVoluntaryPostTax, I % 2 ? 5 : 0);
      R->SetAsFloat(fnContribContractPostTax, 1.25);
      // Visible members are 0, 3 and 7, so the lines are numbered 1. to 3. and show regular
      // amounts 70, 73 and 77.
      R->Visible = I == 0 || I == 3 || I == 7;
    }
    // Totals must run after the amounts are set, or the trailer would not hold their sums.
    Data.Totals();
    TfrmReportTrans Report(nullptr);
    QVERIFY(Report.qrTrans->Prepare());
    const TReportLayout& L = Report.qrTrans->Layout();
    QCOMPARE(TextsOf(L, TBand::Detail, "qrlN"), (std::vector<std::string>{"1.", "2.", "3."}));
    QCOMPARE(TextsOf(L, TBand::Detail, "qrlRegular"),
             (std::vector<std::string>{"$70.00", "$73.00", "$77.00"}));
    const TLaidBand Summary = BandsOf(L, TBand::Summary).at(0);
    // The record count follows the visible members, 3, unlike the amounts below it.
    QCOMPARE(TextOf(L, Summary, "qrlRecords"), std::string("3 record(s)"));
    // Regular 70 + 71 + … + 79 = 745 over all ten members.
    QCOMPARE(TextOf(L, Summary, "qrlRegTotal"), std::string("$745.00"));
    // Health is never set here, yet it totals ten times 12.50.
    QCOMPARE(TextOf(L, Summary, "qrlHeTotal"), std::string("$125.00"));
    // Voluntary is 5 for the five odd indexes, 25 in all.
    QCOMPARE(TextOf(L, Summary, "qrlVolTotal"), std::string("$25.00"));
    QCOMPARE(TextOf(L, Summary, "qrlContrTotal"), std::string("$12.50"));
    // The grand total is the four column totals summed: 745 + 125 + 25 + 12.50 = 907.50.
    QCOMPARE(TextOf(L, Summary, "qrlGrandTotal"), std::string("$907.50"));
  }

  void Amounts_data() {
    QTest::addColumn<QString>("Field");
    QTest::addColumn<double>("Value");
    QTest::addColumn<QString>("Label");
    QTest::addColumn<QString>("Expected");
    // A negative amount puts the minus sign after the dollar sign.
    QTest::newRow("negative voluntary") << QString::fromStdString(fnContribVoluntaryPostTax)
                                        << -12.5 << "qrlVoluntary" << "$-12.50";
    QTest::newRow("zero contract") << QString::fromStdString(fnContribContractPostTax) << 0.0
                                   << "qrlContract" << "$0.00";
    // FTE takes two decimals and a percent sign, and no dollar sign.
    QTest::newRow("FTE of 100") << QString::fromStdString(fnSalaryEarnableUnitsWorked) << 100.0
                                << "qrlFTE" << "100.00%";
    QTest::newRow("FTE with decimals") << QString::fromStdString(fnSalaryEarnableUnitsWorked)
                                       << 37.5 << "qrlFTE" << "37.50%";
    QTest::newRow("no thousands separators") << QString::fromStdString(fnSalaryPensionAmount)
                                             << 1234567.89 << "qrlPensionable" << "$1234567.89";
    QTest::newRow("health") << QString::fromStdString(fnContribEmployerPreTax) << 12.5
                            << "qrlHealth" << "$12.50";
  }
  void Amounts() {
    QFETCH(QString, Field);
    QFETCH(double, Value);
    QFETCH(QString, Label);
    QFETCH(QString, Expected);
    TReportTrans Data;
    // Only the field under test changes, so every other column of the line keeps the member's
    // default values.
    Data.Add("123456789", "Smith")->SetAsFloat(Field.toStdString(), Value);
    Data.Totals();
    TfrmReportTrans Report(nullptr);
    // The label name goes to FirstDetail as a Latin-1 char pointer.
    QCOMPARE(FirstDetail(Report, Label.toLatin1().constData()), Expected.toStdString());
  }

  // Smith keeps a regular 70, so the regular total is 7654321.09 + 70 = 7654391.09, and the grand
  // total adds health 2 × 12.50 and voluntary −40 to get 7654376.09.
  void NegativeAndLargeTotals() {
    TReportTrans Data;
    Data.Add("123456789", "Smith")->SetAsFloat(fnContribVoluntaryPostTax, -40);
    Data.Add("223456789", "Jones")->SetAsFloat(fnContribEmployeePreTax, 7654321.09);
    Data.Totals();
    TfrmReportTrans Report(nullptr);
    QVERIFY(Report.qrTrans->Prepare());
    const TReportLayout& L = Report.qrTrans->Layout();
    const TLaidBand Summary = BandsOf(L, TBand::Summary).at(0);
    QCOMPARE(TextOf(L, Summary, "qrlVolTotal"), std::string("$-40.00"));
    QCOMPARE(TextOf(L, Summary, "qrlRegTotal"), std::string("$7654391.09"));
    QCOMPARE(TextOf(L, Summary, "qrlGrandTotal"), std::string("$7654376.09"));
  }

  void NameCarriesNeitherPrefixNorSuffix_data() {
    QTest::addColumn<QString>("Middle");
    QTest::addColumn<QString>("Expected");
    QTest::newRow("middle initial") << "Anne" << "Smith, John A.";
    QTest::newRow("no middle name") << "" << "Smith, John";
  }
  // Prefix "3" and suffix "2" are set but must not appear, a middle name shows only its initial
  // with a period, and an empty middle name leaves no trailing blank.
  void NameCarriesNeitherPrefixNorSuffix() {
    QFETCH(QString, Middle);
    QFETCH(QString, Expected);
    TReportTrans Data;
    TRecord* R = Data.Add("123456789", "Smith");
    R->SetAsString(fnNamePrefix, "3");
    R->SetAsString(fnNameSuffix, "2");
    R->SetAsString(fnMiddleName, Middle.toStdString());
    TfrmReportTrans Report(nullptr);
    QCOMPARE(FirstDetail(Report, "qrlName"), Expected.toStdString());
    // The nine-digit SSN is shown grouped 3-2-4 with dashes.
    QCOMPARE(FirstDetail(Report, "qrlSSN"), std::string("123-45-6789"));
    QCOMPARE(FirstDetail(Report, "qrlN"), std::string("1."));
  }

  void TitleAndFooter_data() {
    QTest::addColumn<QString>("Month");
    QTest::addColumn<QString>("Title");
    QTest::newRow("September") << "09" << "Transactions - September 2004 Transmittal";
    // Month 13 has no name, so the title keeps the blanks on both sides of the missing word, two
    // blanks in a row.
    QTest::newRow("month 13") << "13" << "Transactions -  2004 Transmittal";
  }
  void TitleAndFooter() {
    QFETCH(QString, Month);
    QFETCH(QString, Title);
    TReportTrans Data;
    Data.Add("123456789", "Smith");
    Data.T.Header->SetAsString(fnBatchMonth, Month.toStdString());
    TfrmReportTrans Report(nullptr);
    QVERIFY(Report.qrTrans->Prepare());
    const TReportLayout& L = Report.qrTrans->Layout();
    // TextsOf collects the label from every page header, and one member makes one page, hence one
    // entry.
    QCOMPARE(TextsOf(L, TBand::PageHeader, "qrlTitle"), std::vector<std::string>{Title.toStdString()});
    QCOMPARE(TextsOf(L, TBand::PageHeader, "qrlEmployer"), std::vector<std::string>{"Lakeside School"});
    QCOMPARE(TextsOf(L, TBand::PageFooter, "qrlDate"),
             std::vector<std::string>{"Report date : 09/15/2004"});
  }

  // Each total ends on the right edge of its column, as the column's title and
  // its amounts do.
  void TotalsStandUnderTheirColumns_data() {
    QTest::addColumn<QString>("Title");
    QTest::addColumn<QString>("Amount");
    QTest::addColumn<QString>("Total");
    QTest::newRow("regular") << "qrlRegularTitle" << "qrlRegular" << "qrlRegTotal";
    QTest::newRow("health") << "qrlHealthTitle" << "qrlHealth" << "qrlHeTotal";
    QTest::newRow("voluntary") << "qrlVolTitle" << "qrlVoluntary" << "qrlVolTotal";
    QTest::newRow("contract") << "qrlContractTitle" << "qrlContract" << "qrlContrTotal";
  }
  void TotalsStandUnderTheirColumns() {
    QFETCH(QString, Title);
    QFETCH(QString, Amount);
    QFETCH(QString, Total);
    TReportTrans Data;
    Data.Add("123456789", "Smith");
    Data.Totals();
    TfrmReportTrans Report(nullptr);
    QVERIFY(Report.qrTrans->Prepare());
    const TReportLayout& L = Report.qrTrans->Layout();
    // An item's right edge is Left + Width in the first band of the given type; columns are
    // compared by that edge, not by their left.
    const auto RightEdge = [&L](TBand Band, const QString& Name) {
      const TLaidItem Item = ItemNamed(L, BandsOf(L, Band).at(0), Name.toLatin1().constData());
      return Item.Left + Item.Width;
    };
    // The column title's edge is the reference that both the detail amount and the summary total
    // must match exactly.
    const int32_t Column = RightEdge(TBand::ColumnHeader, Title);
    QCOMPARE(RightEdge(TBand::Detail, Amount), Column);
    QCOMPARE(RightEdge(TBand::Summary, Total), Column);
  }

  // A name too long for its column wraps at its blanks, and a word too long
  // for the column breaks inside the word, over as many lines as it needs, at
  // the report's size (10 pt, the smallest it sets a name in): the entry grows
  // by its lines, the rule under it moves down clear of them, and the next
  // member follows below.
  void LongNamesWrapAndTheEntryGrows_data() {
    QTest::addColumn<QString>("Last");
    QTest::addColumn<QString>("First");
    QTest::addColumn<QString>("Middle");
    QTest::addColumn<QString>("Lines");  // joined by "|"
    // "Allen" is reduced to "A.", which goes to a second line at the blank.
    QTest::newRow("at a blank") << "Richardson" << "Christopher" << "Allen"
                                << "Richardson, Christopher|A.";
    // The 25-letter last name breaks after 16 letters, and ", John" joins its last piece.
    QTest::newRow("a last name of 25 letters")
        << "ABCDEFGHIJKLMNOPQRSTUVWXY" << "John" << "" << "ABCDEFGHIJKLMNOP|QRSTUVWXY, John";
    // Wide letters go 11 to a line at 10 pt, so each 25-letter name takes three lines (11, 11, 3).
    QTest::newRow("two names of 25 wide letters")
        << "WWWWWWWWWWWWWWWWWWWWWWWWW" << "WWWWWWWWWWWWWWWWWWWWWWWWW" << "W"
        << "WWWWWWWWWWW|WWWWWWWWWWW|WWW,|WWWWWWWWWWW|WWWWWWWWWWW|WWW W.";
  }
  void LongNamesWrapAndTheEntryGrows() {
    QFETCH(QString, Last);
    QFETCH(QString, First);
    QFETCH(QString, Middle);
    QFETCH(QString, Lines);
    TReportTrans Data;
    TRecord* Member = Data.Add("123456789", Last.toStdString(), First.toStdString());
    Member->SetAsString(fnMiddleName, Middle.toStdString());
    Member->SetAsFloat(fnSalaryPensionAmount, 1234.56);
    // A plain second member shows that only the long entry grows.
    Data.Add("223456789", "Smith");
    TfrmReportTrans Report(nullptr);
    QVERIFY(Report.qrTrans->Prepare());
    const TReportLayout& L = Report.qrTrans->Layout();
    const auto Details = BandsOf(L, TBand::Detail);
    const TLaidItem Name = ItemNamed(L, Details[0], "qrlName");
    TReportTextSetting Setting;
    // The laid label is set again as it will be painted, so the lines checked here are the ones
    // drawn.
    SetLaidText(Name, Setting);
    QStringList Shown;
    for (std::string_view Line : Setting.Lines) Shown << QString::fromLatin1(Line.data(), Line.size());
    QCOMPARE(Shown.join("|"), Lines);
    // A Scale of exactly 1.0 shows that the name was broken, not shrunk.
    QCOMPARE(Setting.Scale, 1.0);
    const auto& Font = static_cast<const TReportLabel&>(*Name.Item).Font;
    QCOMPARE(Font.Size, 10.0);
    // The label's laid height must hold every line it sets.
    QCOMPARE(VisibleReportLines(Font, Setting, Name.Height), int(Setting.Lines.size()));
    // A one-line name label is 17 high, so anything above that is growth.
    const int32_t Grown = Name.Height - 17;
    // Each extra line needs at least 15 units, the lower bound of 10 pt line spacing.
    QVERIFY(Grown >= (Shown.size() - 1) * 15);
    // The detail band is 24 high with a one-line name and grows by exactly the label's growth.
    QCOMPARE(Details[0].Height, 24 + Grown);
    // The rule sits 20 below the band's top and moves down by the same growth, so it stays clear
    // of the lines.
    QCOMPARE(ItemNamed(L, Details[0], "QRShape1").Top, Details[0].Top + 20 + Grown);
    // The next member's band starts right where the grown band ends.
    QCOMPARE(Details[1].Top, Details[0].Top + Details[0].Height);
    QCOMPARE(Details[1].Height, 24);
    // CrowdedTexts lists every overlapping or too-close pair, so an empty result means none, and
    // otherwise the list is the failure message.
    const std::string Crowded = CrowdedTexts(L);
    QVERIFY2(Crowded.empty(), Crowded.c_str());
  }

  // 40 members at 35 detail lines a page give two pages: 35 on the first and 5 on the second.
  void ThirtyFiveLinesToAPage() {
    TReportTrans Data;
    Data.AddMany(40);
    Data.Totals();
    TfrmReportTrans Report(nullptr);
    QVERIFY(Report.qrTrans->Prepare());
    const TReportLayout& L = Report.qrTrans->Layout();
    QCOMPARE(L.PageCount(), 2);
    // The third argument of BandsOf is the zero-based page index.
    QCOMPARE(BandsOf(L, TBand::Detail, 0).size(), size_t(35));
    QCOMPARE(BandsOf(L, TBand::Detail, 1).size(), size_t(5));
    // Numbering carries over across pages, so page two starts at 36.
    QCOMPARE(TextOf(L, BandsOf(L, TBand::Detail, 1).front(), "qrlN"), std::string("36."));
    // The summary is laid only once, on the last page.
    QCOMPARE(BandsOf(L, TBand::Summary, 1).size(), size_t(1));
    // Each page's footer carries its page number.
    QCOMPARE(TextsOf(L, TBand::PageFooter, "QRSysData1"), (std::vector<std::string>{"1", "2"}));
    QCOMPARE(TextsOf(L, TBand::PageHeader, "qrlTitle").size(), size_t(2));
  }

  // A four-digit line number stays clear of the SSN beside it: its box ends
  // where the SSN begins, and the number's font shrinks to fit the box.
  void LineNumbersStayClearOfTheSSN() {
    // 1000 members make the last line number four digits long, "1000.".
    TReportTrans Data;
    Data.AddMany(1000);
    TfrmReportTrans Report(nullptr);
    QVERIFY(Report.qrTrans->Prepare());
    const TReportLayout& L = Report.qrTrans->Layout();
    const TLaidBand Last = BandsOf(L, TBand::Detail).back();
    QCOMPARE(TextOf(L, Last, "qrlN"), std::string("1000."));
    const TLaidItem Number = ItemNamed(L, Last, "qrlN");
    // The strict comparison requires the number's box to end before the SSN begins, not just touch
    // it.
    QVERIFY(Number.Left + Number.Width < ItemNamed(L, Last, "qrlSSN").Left);
  }

  // With no member visible there is nothing to lay out, so Prepare must return false and leave
  // zero pages.
  void NoVisibleMemberStopsTheRun() {
    TReportTrans Data;
    Data.AddMany(2);
    for (TRecord* R : Data.T.Details) R->Visible = false;
    TfrmReportTrans Report(nullptr);
    QVERIFY(!Report.qrTrans->Prepare());
    QCOMPARE(Report.qrTrans->Layout().PageCount(), 0);
  }
};

QTEST_MAIN(TestRTrans)
#include "test_RTrans.moc"
