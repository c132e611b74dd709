/*
 * Keeps a tree widget's top-level rows sorted by caption without Qt's own sorting. Fill sorts a
 * whole batch by precomputed keys; single rows are placed by a binary search in InsertionIndex. A
 * caption change passes through TListRow::setData, which has the list move the row, so the order
 * holds after each edit. The search works only while the other rows are in order, and the key
 * order in Fill must therefore agree with CompareNames. The first column takes the width that the
 * others leave.
 */
#include "platform/SortedList.h"

#include <algorithm>
#include <numeric>
#include <string>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "logic/Collation.h"

// Caption and check state are compared before and after the base call, so setting the same value
// again neither moves the row nor raises a signal. A row outside a list, or a change in another
// column, ends at the base call.
void TListRow::setData(int column, int role, const QVariant& value) {
    const QString captionBefore = Caption();
    const Qt::CheckState stateBefore = checkState(0);
    QTreeWidgetItem::setData(column, role, value);
    TSortedList* list = List();
    if (list == nullptr || column != 0) {
        return;
    }
    if (Caption() != captionBefore) {
        list->PlaceInOrder(this);
    } else if (checkState(0) != stateBefore && !list->placing_) {
        emit list->rowStateChanged(this);
    }
}

TSortedList* TListRow::List() const { return qobject_cast<TSortedList*>(treeWidget()); }

TSortedList::TSortedList(QWidget* parent) : QTreeWidget(parent) {
    // A tree widget starts with one column; dropping it lets AddColumn number its columns from 0.
    setColumnCount(0);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::ClickFocus); // not a tab stop
    setMouseTracking(true);         // hot tracking
    setAllColumnsShowFocus(true);
    setSortingEnabled(false); // the rows keep their own order, see PlaceInOrder
    // The selection looks the same with and without the focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);
}

void TSortedList::AddColumn(int width, Qt::Alignment alignment) {
    const int column = columnCount();
    setColumnCount(column + 1);
    setColumnWidth(column, width);
    // The hidden header item also serves as the store of alignments: NewRow copies them from it,
    // so columns must be added before the rows that need them.
    headerItem()->setTextAlignment(column, alignment);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    FitCaptionColumn();
}

TListRow* TSortedList::NewRow() const {
    auto* row = new TListRow();
    for (int column = 1; column < columnCount(); ++column) {
        row->setTextAlignment(column, Qt::Alignment(headerItem()->textAlignment(column)));
    }
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | (checkBoxes_ ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    return row;
}

TListRow* TSortedList::AddRow() {
    TListRow* row = NewRow();
    // The row enters where an empty name belongs. Giving it a caption later moves it to its place
    // through setData.
    insertTopLevelItem(InsertionIndex(QString(), nullptr), row);
    if (checkBoxes_) {
        placing_ = true; // a new row's empty box is no change of state
        row->setCheckState(0, Qt::Unchecked);
        placing_ = false;
    }
    return row;
}

// Sorted by keys, one collation per row: comparing the names themselves costs a collation per
// comparison.
void TSortedList::Fill(const std::vector<TListRowTexts>& rows) {
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const TListRowTexts& row : rows) {
        keys.push_back(NameSortKey(row.Caption.toStdString()));
    }
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // The sort is stable, so equal names keep the order given: captions "b", "a", "b" yield the
    // order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const std::size_t index : order) {
        const TListRowTexts& texts = rows[index];
        TListRow* row = NewRow(); // in no list yet: its changes are no one's notification
        row->setText(0, texts.Caption);
        for (int i = 0; i < texts.SubItems.size(); ++i) {
            // Column 0 is the caption, so the first sub-item goes into column 1.
            row->setText(i + 1, texts.SubItems[i]);
        }
        if (checkBoxes_) {
            row->setCheckState(0, texts.Checked ? Qt::Checked : Qt::Unchecked);
        }
        if (!texts.Description.isEmpty()) {
            row->setData(0, Qt::AccessibleDescriptionRole, texts.Description);
        }
        items.append(row);
    }
    // The new rows are complete before the old ones go. clear() deletes the old rows, so pointers
    // to them held elsewhere become invalid; the list then owns the new ones.
    clear();
    addTopLevelItems(items);
}

// A row that is not in the list has index -1, for which takeTopLevelItem returns null, and
// deleting null does nothing.
void TSortedList::DeleteRow(TListRow* row) { delete takeTopLevelItem(IndexOf(row)); }

void TSortedList::Clear() { clear(); }

// The cast requires that every top-level item is a TListRow, so rows must be made by NewRow. An
// index out of range gives null.
TListRow* TSortedList::Row(int index) const { return static_cast<TListRow*>(topLevelItem(index)); }

int TSortedList::IndexOf(const TListRow* row) const { return indexOfTopLevelItem(const_cast<TListRow*>(row)); }

TListRow* TSortedList::FindRow(const QString& caption) const {
    for (int i = 0; i < RowCount(); ++i) {
        // An exact, case-sensitive match, not the collation used for sorting; of equal captions
        // the first row wins.
        if (Row(i)->Caption() == caption) {
            return Row(i);
        }
    }
    return nullptr;
}

TListRow* TSortedList::FocusedRow() const { return static_cast<TListRow*>(currentItem()); }

TListRow* TSortedList::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<TListRow*>(selected.first());
}

void TSortedList::SetFocusedAndSelected(TListRow* row) {
    if (row == nullptr) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollToItem(row);
}

// Qt calls this when the viewport changes, for instance when a scroll bar appears, so the caption
// column is fitted again.
void TSortedList::updateGeometries() {
    QTreeWidget::updateGeometries();
    FitCaptionColumn();
}

void TSortedList::FitCaptionColumn() {
    if (columnCount() == 0) {
        return;
    }
    int others = 0;
    for (int column = 1; column < columnCount(); ++column) {
        others += columnWidth(column);
    }
    // In a viewport 300 wide with other columns of 80 and 60, the caption gets 160. With no room
    // left it keeps its width, and an unchanged width is not set again, which avoids a needless
    // new layout.
    const int room = viewport()->width() - others;
    if (room > 0 && room != columnWidth(0)) {
        setColumnWidth(0, room);
    }
}

void TSortedList::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    // Raised for a double click on empty space too, so a receiver has to check whether there is a
    // row.
    emit dblClick();
}

void TSortedList::keyPressEvent(QKeyEvent* event) {
    // Keys of the numeric pad carry KeypadModifier and count as plain; combinations with Shift,
    // Ctrl or Alt go to the base class.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    TListRow* row = FocusedRow();
    if (plain && event->key() == Qt::Key_Space && checkBoxes_ && row != nullptr) {
        row->SetChecked(!row->Checked());
    } else if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit enterPressed();
    } else if (plain && event->key() == Qt::Key_Delete) {
        emit deletePressed();
    } else {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // Accepting the key keeps it from travelling on to the parent, where Enter would press a
    // dialog's default button.
    event->accept();
}

// The other rows are in order: a binary search over them, skipping except, finds the place after
// every row that does not come after caption; a scan of every row would make adding n rows cost
// n * n comparisons.
int TSortedList::InsertionIndex(const QString& caption, const TListRow* except) const {
    const int skipped = except == nullptr ? -1 : IndexOf(except);
    const std::string name = caption.toStdString();
    int low = 0;                                    // of the other rows: all before low stay before
    int high = RowCount() - (skipped >= 0 ? 1 : 0); // and all from high on come after
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Maps a position among the other rows to a real index: with row 2 of 5 skipped, positions
        // 0 to 3 stand for rows 0, 1, 3 and 4.
        const int row = skipped >= 0 && middle >= skipped ? middle + 1 : middle;
        // An equal name sends the search to the right. Placing "c" into "a", "c", "e" moves low to
        // 2 at the equal row, then "e" lowers high to 2, so it lands after the existing "c".
        if (CompareNames(Row(row)->Caption().toStdString(), name) > 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

void TSortedList::PlaceInOrder(TListRow* row) {
    const int from = IndexOf(row);
    const int to = InsertionIndex(row->Caption(), row);
    // The target counts only the other rows, so it is already the index to use once the row is
    // out. When "a" of "a", "b", "c" becomes "d", from is 0 and to is 2, the end of the two rows
    // left.
    if (from < 0 || from == to) {
        return;
    }
    // Taking a row out moves the focus and the selection to a neighbour; put them back.
    TListRow* focused = FocusedRow();
    TListRow* selected = SelectedRow();
    placing_ = true;
    takeTopLevelItem(from);
    insertTopLevelItem(to, row);
    placing_ = false;
    // NoUpdate moves the focus without touching the selection, which is restored separately
    // because the focused and the selected row can differ. Both pointers stay valid, since taking
    // a row out does not delete it.
    setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
    clearSelection();
    if (selected != nullptr) {
        selected->setSelected(true);
    }
}
