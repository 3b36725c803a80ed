// Measuring and setting report texts: widths in units of 1/96 inch that hold on
// every device, line breaks at blanks, and fonts that shrink rather than cut a
// word, or words broken over lines where the text grows instead.

#include <QApplication>
#include <QtTest>

#include "ReportText.h"

namespace {

// Sets only Size and Style on a default TReportFont and leaves every other field as TReportFont
// gives it, so a call with no arguments is 10 pt with Style 0.
TReportFont Arial(double Size = 10, uint8_t Style = 0) {
  TReportFont Font;
  Font.Size = Size;
  Font.Style = Style;
  return Font;
}

}  // namespace

class TestReportText : public QObject {
  Q_OBJECT

 private slots:
  // The layouts' fixed widths were made for Arial; its metric twin must give
  // the same widths (an advance of 1139/2048 em for a digit).
  void ArialIsMeasuredWithItsMetricTwin() {
    const TReportMetrics& M = TReportMetrics::Of(Arial());
    // At 10 pt an em is 10 × 96 / 72 = 40/3 units, so a digit measures 1139 / 2048 × 13.333 ≈
    // 7.415 units, and a tolerance of 0.01 pins the face to these exact widths.
    QVERIFY(qAbs(M.Width("0") - 1139.0 / 2048 * 40 / 3) < 0.01);
    QVERIFY(qAbs(M.Width("100.00%") - 52.64) < 0.05);
    // The width of a string must equal the plain sum of its characters' advances, so no kerning or
    // pair adjustment may enter the measure.
    QVERIFY(qAbs(M.Width("Ab c") - (M.Advance('A') + M.Advance('b') + M.Advance(' ') +
                                    M.Advance('c'))) < 1e-9);
    // A line of 10 pt text must take between 15 and 16 units, which the visible-line rows below
    // rely on.
    QVERIFY(M.LineSpacing() > 15 && M.LineSpacing() < 16);
    QVERIFY(qAbs(TReportMetrics::Of(Arial(12, fsBold)).Width("Grand Total Receivables:") -
                 192.06) < 0.1);
  }

  void SettingText_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<double>("Width");
    QTest::addColumn<bool>("Wrap");
    QTest::addColumn<QString>("Lines");  // joined by "|"
    QTest::addColumn<bool>("Shrinks");
    QTest::addColumn<bool>("BreakWords");
    QTest::newRow("fits") << "Smith, John" << 310.0 << true << "Smith, John" << false << false;
    QTest::newRow("breaks at a blank") << "Richardson, Christopher A." << 148.0 << true
                                       << "Richardson, Christopher|A." << false << false;
    // A single word wider than its box cannot break when BreakWords is false, so its lines stay as
    // given and Scale drops below 1.
    QTest::newRow("a word wider than the box shrinks") << "$7000000.00" << 68.0 << true
                                                       << "$7000000.00" << true << false;
    // The text measures about 52.64 units against a box of 52, so an overshoot of less than one
    // unit is tolerated and the text is neither broken nor shrunk.
    QTest::newRow("a unit too wide still fits") << "100.00%" << 52.0 << true << "100.00%"
                                                << false << false;
    // The same text as the row that breaks at a blank, but without wrap it must stay on one line,
    // so it shrinks instead.
    QTest::newRow("one line without word wrap") << "Richardson, Christopher A." << 148.0
                                                << false << "Richardson, Christopher A."
                                                << true << false;
    // A width of 0 sizes the box to its text, so nothing wraps, and the width check in SettingText
    // skips it.
    QTest::newRow("sized to its text") << "Report date : 09/15/2004" << 0.0 << true
                                       << "Report date : 09/15/2004" << false << false;
    QTest::newRow("empty") << "" << 100.0 << true << "" << false << false;
    QTest::newRow("blanks only") << "   " << 100.0 << true << "" << false << false;
    QTest::newRow("blanks inside a line stay") << "a  b" << 100.0 << true << "a  b" << false << false;
    QTest::newRow("leading blanks stay") << "  lead" << 100.0 << true << "  lead" << false << false;
    // Each four-letter word fills a line of 30 on its own, and the three blanks at the break
    // belong to neither line.
    QTest::newRow("blanks between lines go") << "aaaa   bbbb" << 30.0 << true << "aaaa|bbbb"
                                             << false << false;
    // Breaking words: a digit is 7.4 units wide, so a box of 30 takes four.
    QTest::newRow("breaking words, none too wide")
        << "Richardson, Christopher A." << 148.0 << true << "Richardson, Christopher|A." << false
        << true;
    // At 7.415 units a digit, four digits take 29.66 and five take 37.07, so 25 digits go four to
    // a line: six lines of four and a last line of one.
    QTest::newRow("a word too wide breaks at full size, over as many lines as it needs")
        << "0000000000000000000000000" << 30.0 << true << "0000|0000|0000|0000|0000|0000|0" << false
        << true;
    // The "12" fits before the long word, but the long word does not join it and starts a line of
    // its own, then breaks 4, 4, 2.
    QTest::newRow("a word too wide starts a line of its own")
        << "12 3456789012" << 30.0 << true << "12|3456|7890|12" << false << true;
    // In a box of 40 five digits fit (37.07), so "123456" leaves its last digit, and " 78" joins
    // that piece on the same line.
    QTest::newRow("the words after its last piece join it")
        << "123456 78" << 40.0 << true << "12345|6 78" << false << true;
    // A box of 3 is narrower than one digit, yet each line still takes one character, so text is
    // never lost to an empty line.
    QTest::newRow("a box narrower than a character takes one a line")
        << "0000" << 3.0 << true << "0|0|0|0" << false << true;
    QTest::newRow("without word wrap one line, set smaller")
        << "0000000000" << 30.0 << false << "0000000000" << true << true;
  }
  void SettingText() {
    QFETCH(QString, Text);
    QFETCH(double, Width);
    QFETCH(bool, Wrap);
    QFETCH(QString, Lines);
    QFETCH(bool, Shrinks);
    QFETCH(bool, BreakWords);
    // The text is kept in a named string that outlives Setting, because Setting.Lines are views
    // read after the call.
    const std::string Source = Text.toStdString();
    TReportTextSetting Setting;
    SetReportText(Arial(), Source, Width, Wrap, Setting, BreakWords);
    QStringList Got;
    for (std::string_view Line : Setting.Lines) Got << QString::fromLatin1(Line.data(), Line.size());
    QCOMPARE(Got.join("|"), Lines);
    // A Scale below 1 is how a setting reports that the font was made smaller.
    QCOMPARE(Setting.Scale < 1, Shrinks);
    // Only a line of one character may be wider than its box.
    for (size_t L = 0; L < Setting.Lines.size(); ++L)
      if (Width > 0 && Setting.Lines[L].size() > 1) QVERIFY(Setting.Widths[L] <= Width + 1);
  }

  void VisibleLines_data() {
    QTest::addColumn<QString>("Text");
    QTest::addColumn<double>("Height");
    QTest::addColumn<int>("Shown");
    // At 15 to 16 units a line, a height of 17 holds one line of the two that width 30 makes.
    QTest::newRow("one line box shows the first of two") << "aaaa bbbb" << 17.0 << 1;
    QTest::newRow("a box for two") << "aaaa bbbb" << 33.0 << 2;
    // A box lower than one line still shows the first line rather than none.
    QTest::newRow("a box too low still shows the first") << "aaaa bbbb" << 5.0 << 1;
    // Empty text has no lines, so nothing is counted even though the box has room for one.
    QTest::newRow("nothing to show") << "" << 17.0 << 0;
  }
  void VisibleLines() {
    QFETCH(QString, Text);
    QFETCH(double, Height);
    QFETCH(int, Shown);
    const std::string Source = Text.toStdString();
    TReportTextSetting Setting;
    // At width 30 "aaaa bbbb" sets as two lines, which the Height rows then count against.
    SetReportText(Arial(), Source, 30, true, Setting);
    QCOMPARE(VisibleReportLines(Arial(), Setting, Height), Shown);
  }
};

QTEST_MAIN(TestReportText)
#include "test_ReportText.moc"
