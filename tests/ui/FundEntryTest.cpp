// The fund editor's reading of numbers and its share total, without the dialog.
#include <QTest>

#include "FundEntry.h"

// Pairs of slots do most of the work: Qt Test runs each slot with the _data suffix first to fill a
// table, then calls the slot of the same name once per row, and that slot fetches the columns by
// name. Parsed values are widened from Real6 to double before they are compared, so the expected
// column must hold what Real6 can store. The other slots build their own input and share no state,
// so the slots can run in any order.
class FundEntryTest : public QObject {
    Q_OBJECT

private slots:
    void textValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // every expected value is exact in Real6 or stored from it
        QTest::newRow("whole") << "60" << 60.0;
        QTest::newRow("blanks around") << "  12.5 " << 12.5;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("only blanks") << "   " << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("leading point") << ".125" << 0.125;
        QTest::newRow("trailing point") << "5." << 5.0;
        // 0.1 has no finite binary form, so the Real6 value widened to double is not the double
        // 0.1; the expected value is rounded the same way.
        QTest::newRow("tenth, rounded to Real6") << "0.1" << double(FromReal6(Real6(0.1L)));
    }
    void textValues() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(double(FromReal6(GetTextValue(text.toStdString()))), value);
    }

    void textsThatAreNoNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("two points") << "12.5.";
        QTest::newRow("letters") << "abc";
        QTest::newRow("exponent") << "1e2";
        QTest::newRow("inner blank") << "1 2";
        QTest::newRow("two lone points") << "..";
    }
    void textsThatAreNoNumber() {
        QFETCH(QString, text);
        try {
            GetTextValue(text.toStdString());
            // Reached only when GetTextValue returned, that is, when it took the text for a
            // number.
            QFAIL("no conversion error");
        } catch (const EConvertError& error) {
            // The message must quote the text as it was typed.
            QCOMPARE(QString(error.what()), "'" + text + "' is not a valid number.");
        }
    }

    void decimalHundredCountsAsHundred() {
        // 16.2 + 83.8 is one unit in the last place above 100 in Real6; it stands for 100.
        const Real6 sum = FromReal6(GetTextValue("16.2")) + FromReal6(GetTextValue("83.8"));
        // Makes sure that the sum really misses 100; otherwise the next check would pass without
        // any tolerance.
        QVERIFY(FromReal6(sum) != 100.0L);
        QVERIFY(IsHundredPercent(sum));
        const TShareTotal total = ShareTotal("16.2", "83.8", "");
        QCOMPARE(total.Caption, std::string("100.0%"));
        QVERIFY(!total.AllocationError);
        // The nearest decimal totals the fields can hold are refused.
        QVERIFY(ShareTotal("16.2", "83.8", ".001").AllocationError);
        // 16.2 + 83.7 + .099 is 99.999, a thousandth too low, as the line above is a thousandth
        // too high.
        QVERIFY(ShareTotal("16.2", "83.7", ".099").AllocationError);
        QVERIFY(!ShareTotal("33.3", "33.3", "33.4").AllocationError);
    }

    void startingTextsOfANewFund() {
        TFundInfoList funds;
        funds.Add().Name = "Fund 1";
        funds.Add().Name = "Fund 3";
        TFundInfo fund;
        SetStartingValues(fund, funds);
        const TFundTexts texts = TextsOfFund(fund);
        // The first free number is taken: the count plus one would give Fund 3, which exists.
        QCOMPARE(texts.Name, std::string("Fund 2"));
        QCOMPARE(texts.Return, std::string("10.00"));
        QCOMPARE(texts.Stocks + "/" + texts.Bonds + "/" + texts.Cash, std::string("60.0/30.0/10.0"));
        QCOMPARE(texts.Minimum, std::string("500"));
        // The amount 500 is filled in although the minimum itself starts switched off.
        QVERIFY(!texts.HasMinimum);
    }
};

QTEST_APPLESS_MAIN(FundEntryTest)
#include "FundEntryTest.moc"
