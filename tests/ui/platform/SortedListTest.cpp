// SPDX-License-Identifier: GPL-3.0-or-later
// The sorted list with check boxes and the header strip.
#include <vector>

#include <QSignalSpy>
#include <QTest>

#include "ListRows.h"
#include "platform/HeaderStrip.h"
#include "platform/SortedList.h"

// Checks a list that keeps its rows sorted by caption, the notices it gives when a check box
// changes, and a header strip placed over it. The list tests add columns, hand rows to Fill and
// read them back by position, which counts in sorted order. Mouse tests show the list and wait
// until it is exposed, then send events to its viewport, where an item view takes its mouse input.
// Signals are gathered by a spy or a lambda. The header test uses no rows and looks only at
// geometry, header data and whether the strip can be used.
class SortedListTest : public QObject {
    Q_OBJECT

private:
    static QStringList Captions(const TSortedList& list) {
        QStringList captions;
        for (int i = 0; i < list.RowCount(); ++i) {
            captions << list.Row(i)->Caption();
        }
        return captions;
    }

    // The middle of the check box of a row, where a user clicks it.
    static QPoint CheckBoxPoint(TSortedList& list, TListRow* row) {
        // Ten pixels in from the row's left edge lies within the check box. The point is clicked
        // on the viewport, so the rectangle has to be in viewport coordinates.
        const QRect rect = RowRect(list, row);
        return QPoint(rect.left() + 10, rect.center().y());
    }

private slots:
    // A whole list at once: sorted as rows added one by one would be, equal captions in the order
    // given, each row with its texts and tick, and no tick notified; the rows before are gone.
    void aFilledListIsSortedOnceWithoutNotifications() {
        TSortedList list;
        list.SetCheckBoxes(true);
        list.AddColumn(125, Qt::AlignLeft);
        list.AddColumn(75, Qt::AlignRight, "Return");
        // A row to be replaced: the second Fill must leave five rows, with "Old" not among them.
        list.Fill({{"Old", {}, false}});
        // The spy starts after the first Fill, so its count of 0 speaks for the second, which
        // brings in three ticked rows.
        QSignalSpy notified(&list, &TSortedList::rowStateChanged);
        list.Fill({{"Gamma", {"1%"}, true},
                   {"beta", {"2%"}, false},
                   {"Alpha", {"3%"}, true},
                   {"Alpha", {"4%"}, false},
                   {"\u00c4rger", {"5%"}, true}});
        // Case is ignored and the umlaut sorts with A: "Alpha" comes before "Ärger" because l
        // precedes r, and both come before "beta". By bytes, "Gamma" would come before "beta" and
        // "Ärger" would be last.
        QCOMPARE(Captions(list), QStringList({"Alpha", "Alpha", QString("\u00c4rger"), "beta", "Gamma"}));
        QStringList returns;
        QList<bool> ticks;
        for (int i = 0; i < list.RowCount(); ++i) {
            returns << list.Row(i)->SubItem(0);
            ticks << list.Row(i)->Checked();
        }
        // Sub-items move with their captions. 3% and 4% tell the two "Alpha" rows apart and show
        // that they kept the order given.
        QCOMPARE(returns, QStringList({"3%", "4%", "5%", "2%", "1%"}));
        QCOMPARE(ticks, QList<bool>({true, false, true, false, true}));
        // Model column 0 is the caption, so SubItem(0) stands in column 1.
        QCOMPARE(list.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
        // Row 1 is the second "Alpha". Its description, meant for screen readers, joins the title
        // given to AddColumn with the sub-item's text.
        QCOMPARE(list.model()->index(1, 0).data(Qt::AccessibleDescriptionRole).toString(), QString("Return 4%"));
        QCOMPARE(notified.count(), 0);
        // Row 3 is "beta", given unticked, so this is a real change; setting the state a row
        // already has would notify nothing.
        list.Row(3)->SetChecked(true); // a filled row notifies like any other
        QCOMPARE(notified.count(), 1);
    }

    // Rows given in order are taken as they are; any pair out of order, in the order of names
    // though perhaps not of the bytes, has the whole list sorted. Equal captions keep the order given.
    void aFilledListTakesTheOrderOfNames_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("in order") << QStringList{"Alpha", "beta", "Gamma"} << QStringList{"Alpha", "beta", "Gamma"};
        // Only the last pair, "Gamma" and "Delta", is out of order, so a check that stopped sooner
        // would miss it.
        QTest::newRow("in order but the last")
            << QStringList{"Alpha", "beta", "Gamma", "Delta"} << QStringList{"Alpha", "beta", "Delta", "Gamma"};
        // In bytes G (0x47) comes before b (0x62), so a comparison of bytes would take this list
        // as sorted already.
        QTest::newRow("in order of bytes only")
            << QStringList{"Alpha", "Gamma", "beta"} << QStringList{"Alpha", "beta", "Gamma"};
        QTest::newRow("equals in order") << QStringList{"Alpha 1", "Beta 2", "Beta 3"}
                                         << QStringList{"Alpha 1", "Beta 2", "Beta 3"};
        // The names alternate, so the rows must be moved, yet 2 stays before 4 and 1 before 3.
        QTest::newRow("equals out of order") << QStringList{"Beta 1", "Alpha 2", "Beta 3", "Alpha 4"}
                                             << QStringList{"Alpha 2", "Alpha 4", "Beta 1", "Beta 3"};
        QTest::newRow("one row") << QStringList{"Alpha 1"} << QStringList{"Alpha 1"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void aFilledListTakesTheOrderOfNames() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, shown);
        TSortedList list;
        list.AddColumn(125, Qt::AlignLeft);
        list.AddColumn(75, Qt::AlignRight);
        // "Name N": the caption is the name, N tells rows of the same caption apart.
        std::vector<TListRowTexts> rows;
        for (const QString& row : given) {
            const QStringList parts = row.split(' ');
            // A name without a number splits into one part; value(1) then gives an empty string
            // where parts[1] would be out of range.
            rows.push_back({parts[0], {parts.value(1)}, false});
        }
        list.Fill(rows);
        QStringList order;
        for (int i = 0; i < list.RowCount(); ++i) {
            // Puts the row back into the form it was given in: "Beta" and "2" make "Beta 2", and a
            // row without a number stays a bare caption with no blank after it.
            order << (list.Row(i)->SubItem(0).isEmpty() ? list.Row(i)->Caption()
                                                        : list.Row(i)->Caption() + " " + list.Row(i)->SubItem(0));
        }
        QCOMPARE(order, shown);
    }

    void checkBoxChangesAreNotifiedWithTheirRow() {
        TSortedList list;
        list.SetCheckBoxes(true);
        list.AddColumn(125, Qt::AlignLeft);
        list.AddColumn(75, Qt::AlignRight);
        QList<TListRow*> notified;
        QStringList captionsSeen;
        // The pointer shows which row was meant; the caption is read during the signal, so the row
        // must be usable by then.
        connect(&list, &TSortedList::rowStateChanged, this, [&](TListRow* row) {
            notified << row;
            captionsSeen << row->Caption();
        });
        list.Fill({{"Beta", {}, false}, {"Alpha", {}, false}});
        // Sorting puts "Alpha" in row 0 although it was given second.
        TListRow* alpha = list.Row(0);
        alpha->SetChecked(true); // from code
        QCOMPARE(captionsSeen, QStringList({"Alpha"}));
        alpha->SetChecked(true); // unchanged
        QCOMPARE(notified.size(), 1);

        list.resize(240, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Drops the entry left by SetChecked, so that only clicks are counted from here on.
        notified.clear();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxPoint(list, alpha));
        QCOMPARE(notified, QList<TListRow*>({alpha}));
        // Alpha was ticked from code, so its click clears it, while beta starts clear and its
        // click ticks it. The two cover both directions.
        QVERIFY(!alpha->Checked());
        TListRow* beta = list.Row(1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxPoint(list, beta));
        QCOMPARE(notified, QList<TListRow*>({alpha, beta}));
        QVERIFY(beta->Checked());
    }

    void focusAndSelectionCanBeClearedAndDoubleClickIsNotified() {
        TSortedList list;
        list.AddColumn(125, Qt::AlignLeft);
        list.Fill({{"Alpha", {}, false}});
        QCOMPARE(list.FocusedRow(), nullptr); // filling focuses nothing
        QCOMPARE(list.SelectedRow(), nullptr);
        list.resize(240, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.SetFocusedAndSelected(list.Row(0));
        QCOMPARE(list.SelectedRow(), list.Row(0));
        list.SetFocusedAndSelected(nullptr);
        QCOMPARE(list.FocusedRow(), nullptr);
        QCOMPARE(list.SelectedRow(), nullptr);

        QSignalSpy doubleClicks(&list, &TSortedList::dblClick);
        // Empty space counts as well: the signal does not need a row under the pointer.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100)); // below the rows
        QCOMPARE(doubleClicks.count(), 1);
    }

    void headerStripStandsOverTheList() {
        QWidget window;
        THeaderStrip header(&window);
        header.AddSection("Fund Name", 127);
        header.AddSection("Return", 99, Qt::AlignCenter);
        // The strip starts at 100 wide, so the 226 checked below can only come from
        // PlaceUnderHeader. The sections fill that width exactly, 127 + 99.
        header.setGeometry(10, 36, 100, 19);
        TSortedList list(&window);
        list.setGeometry(10, 80, 226, 150);
        PlaceUnderHeader(header, list);
        // The list moves up from 80 to 54, one pixel into the strip, whose own position is the
        // fixed point.
        QCOMPARE(list.y(), 36 + 19 - 1);
        QCOMPARE(header.width(), 226);
        QCOMPARE(header.sectionSize(0), 127);
        QCOMPARE(header.sectionSize(1), 99);
        QCOMPARE(header.model()->headerData(1, Qt::Horizontal).toString(), QString("Return"));
        QCOMPARE(header.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(!header.isEnabled());
        QVERIFY(!header.sectionsClickable());
    }
};

QTEST_MAIN(SortedListTest)
#include "SortedListTest.moc"
