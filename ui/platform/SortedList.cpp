// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SortedList.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "logic/Collation.h"
#include "logic/NameOrder.h"

// The list's rows in their order and its columns, and what a view shows of them: a flat table,
// the caption in column 0 with the tick, the sub-items after it. It owns the rows, so that they
// live as long as any view may ask for them.
class TSortedListModel final : public QAbstractItemModel {
public:
    // The list is the QObject parent, so the model, and with it every row, is deleted along with
    // the list.
    explicit TSortedListModel(TSortedList& list) : QAbstractItemModel(&list) {}

    bool CheckBoxes = false;
    struct TColumn {
        Qt::Alignment Alignment;
        QString SpokenName;
        bool Hidden = false;
    };
    // Column 0 is the caption; column n shows sub-item n - 1 of a row.
    std::vector<TColumn> Columns;
    // Held by pointer so that a TListRow keeps its address when the vector erases or moves its
    // elements; callers hold on to these addresses.
    std::vector<std::unique_ptr<TListRow>> Rows;

    // Any index outside the rows gives null, -1 included, so callers may pass on a "none" index
    // without checking it.
    TListRow* Row(int index) const {
        return index >= 0 && index < int(Rows.size()) ? Rows[std::size_t(index)].get() : nullptr;
    }

    // The changes of rows and columns, told to the views around them.
    using QAbstractItemModel::beginInsertColumns;
    using QAbstractItemModel::beginInsertRows;
    using QAbstractItemModel::beginMoveRows;
    using QAbstractItemModel::beginRemoveRows;
    using QAbstractItemModel::beginResetModel;
    using QAbstractItemModel::endInsertColumns;
    using QAbstractItemModel::endInsertRows;
    using QAbstractItemModel::endMoveRows;
    using QAbstractItemModel::endRemoveRows;
    using QAbstractItemModel::endResetModel;

    // hasIndex checks the place against rowCount and columnCount. An index carries only row and
    // column, no pointer to the row.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override {
        return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex& /*child*/) const override { return {}; }
    // A valid parent is a row, and rows have no children; answering 0 there keeps the table flat.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(Rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(Columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const TListRow* row = Row(index.row());
        const int column = index.column();
        if (row == nullptr || column < 0 || column >= columnCount()) {
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return column == 0 ? row->Caption() : row->SubItem(column - 1);
        case Qt::TextAlignmentRole: // the captions keep the view's own alignment
            return column > 0 ? QVariant(int(Columns[std::size_t(column)].Alignment)) : QVariant();
        // An empty QVariant, unlike Unchecked, makes the view draw no check box at all.
        case Qt::CheckStateRole:
            return column == 0 && CheckBoxes ? QVariant(int(row->Checked() ? Qt::Checked : Qt::Unchecked)) : QVariant();
        case Qt::AccessibleDescriptionRole:
            return column == 0 ? SpokenSubItems(*row) : QVariant();
        default:
            return {};
        }
    }

    // "Return 7.5%", or nothing when no column has a spoken name.
    QVariant SpokenSubItems(const TListRow& row) const {
        // With columns named "", "Return" and "Risk" and sub-items "7.5%" and "Low", the result is
        // "Return 7.5%, Risk Low".
        QStringList spoken;
        for (std::size_t column = 1; column < Columns.size(); ++column) {
            if (!Columns[column].SpokenName.isEmpty() && !Columns[column].Hidden) {
                spoken << Columns[column].SpokenName + " " + row.SubItem(int(column) - 1);
            }
        }
        return spoken.isEmpty() ? QVariant() : QVariant(spoken.join(", "));
    }

    // A click on a check box, or a screen reader's toggle.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        TListRow* row = Row(index.row());
        if (row == nullptr || index.column() != 0 || role != Qt::CheckStateRole || !CheckBoxes) {
            return false;
        }
        // dataChanged is not emitted here: SetChecked reaches StateChanged, which emits it, and
        // does so only if the tick really changes.
        row->SetChecked(value.toInt() == Qt::Checked);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) {
            return Qt::NoItemFlags;
        }
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (CheckBoxes ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    }
};

namespace {

// Rows given in their order already (as a file written in order of names has them) cost one
// comparison each with the next; the first pair out of order ends that look.
bool InCaptionOrder(const std::vector<TListRowTexts>& rows) {
    // Equal neighbours count as in order, which agrees with keeping rows of the same caption as
    // given. No rows, or a single one, are in order too.
    std::string previous;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string caption = rows[i].Caption.toStdString();
        if (i > 0 && CompareNames(previous, caption) > 0) {
            return false;
        }
        previous = std::move(caption);
    }
    return true;
}

// The indexes of rows in order of their captions, those of the same caption in the order given.
// Other rows are sorted by keys, one collation per row: comparing the names themselves would cost
// a collation per comparison.
std::vector<std::size_t> CaptionOrder(const std::vector<TListRowTexts>& rows) {
    // order[i] is the place in rows of the row that comes i-th: captions C, A, B give 1, 2, 0.
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    if (InCaptionOrder(rows)) {
        return order;
    }
    // The keys must compare as CompareNames does, because the look above and the sort below decide
    // on the same order by different means.
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const TListRowTexts& row : rows) {
        keys.push_back(NameSortKey(row.Caption.toStdString()));
    }
    // Only the indexes move, and keys is looked up by them, so it must stay in the order of rows.
    // The stable sort keeps equal captions as given.
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

} // namespace

void TListRow::SetChecked(bool checked) {
    // Setting the tick it already has ends here without a notification. The new state is stored
    // first, so whoever is notified reads it from the row.
    if (checked != texts_.Checked) {
        texts_.Checked = checked;
        list_.StateChanged(*this);
    }
}

TSortedList::TSortedList(QWidget* parent) : QTreeView(parent), model_(new TSortedListModel(*this)) {
    setModel(model_);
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
    header()->setSectionsClickable(false);
    // The selection looks the same with and without the focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);
}

TSortedList::~TSortedList() = default;

void TSortedList::SetCheckBoxes(bool on) { model_->CheckBoxes = on; }

void TSortedList::AddColumn(int width, Qt::Alignment alignment, const QString& spokenName) {
    // The new column goes last, so its index is the count before it is added.
    const int column = int(model_->Columns.size());
    model_->beginInsertColumns(QModelIndex(), column, column);
    model_->Columns.push_back({alignment, spokenName});
    model_->endInsertColumns();
    // The width can be set only after endInsertColumns, when the header has a section for the new
    // column.
    setColumnWidth(column, width);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    FitCaptionColumn();
}

void TSortedList::SetColumnShown(int column, bool shown) {
    // The caption column cannot be hidden, as it takes up the room left over. A column already in
    // the wanted state needs no work.
    if (column <= 0 || column >= int(model_->Columns.size()) || isColumnHidden(column) == !shown) {
        return;
    }
    // Kept twice: the model's flag leaves the column out of the spoken text, the view's hides it
    // on screen. Both must change together.
    model_->Columns[std::size_t(column)].Hidden = !shown;
    setColumnHidden(column, !shown);
    FitCaptionColumn();
    viewport()->update();
}

void TSortedList::Fill(std::vector<TListRowTexts> rows) {
    // The order is worked out before the loop moves the texts out of rows, as it reads the
    // captions there.
    const std::vector<std::size_t> order = CaptionOrder(rows);
    std::vector<std::unique_ptr<TListRow>> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t index : order) {
        // The constructor of TListRow is private, open to this class as a friend but not to
        // std::make_unique. Each index occurs once in order, so no texts are moved from twice.
        sorted.push_back(std::unique_ptr<TListRow>(new TListRow(*this, std::move(rows[index]))));
    }
    // The reset makes the views drop their indexes, and with them the focused and selected row.
    // The former rows are destroyed by the assignment, so pointers to them end here.
    model_->beginResetModel();
    model_->Rows = std::move(sorted);
    model_->endResetModel();
}

void TSortedList::DeleteRow(TListRow* row) {
    // A null row, or one that is not in this list, gives -1 and is ignored. Otherwise the row is
    // destroyed below, and the caller's pointer must not be used again.
    const int at = IndexOf(row);
    if (at < 0) {
        return;
    }
    model_->beginRemoveRows(QModelIndex(), at, at);
    model_->Rows.erase(model_->Rows.begin() + at);
    model_->endRemoveRows();
}

void TSortedList::Clear() {
    // Only the rows go; the columns with their widths and spoken names stay for the next Fill.
    model_->beginResetModel();
    model_->Rows.clear();
    model_->endResetModel();
}

int TSortedList::RowCount() const { return int(model_->Rows.size()); }

TListRow* TSortedList::Row(int index) const { return model_->Row(index); }

int TSortedList::IndexOf(const TListRow* row) const {
    const auto& rows = model_->Rows;
    // Compares addresses without looking into the row, so null is simply not found. The search
    // runs through the rows one by one, so its cost grows with their number.
    const auto found = std::find_if(rows.begin(), rows.end(), [row](const auto& each) { return each.get() == row; });
    return found == rows.end() ? -1 : int(found - rows.begin());
}

TListRow* TSortedList::FindRow(const QString& caption) const {
    for (const auto& row : model_->Rows) {
        if (row->Caption() == caption) {
            return row.get();
        }
    }
    return nullptr;
}

TListRow* TSortedList::FocusedRow() const { return Row(currentIndex().isValid() ? currentIndex().row() : -1); }

TListRow* TSortedList::SelectedRow() const {
    // A selected row yields an index for each of its columns, all with the same row number, so the
    // first is enough.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : Row(selected.first().row());
}

void TSortedList::SetFocusedAndSelected(TListRow* row) {
    const int at = IndexOf(row);
    if (at < 0) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex index = model_->index(at, 0);
    // The index names column 0 only; the Rows flag extends the selection to the whole row, and
    // ClearAndSelect drops the one before.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void TSortedList::StateChanged(TListRow& row) {
    const int at = IndexOf(&row);
    if (at >= 0) {
        // The views are told first, then the owner. Only column 0 shows the tick, so only that
        // cell is announced.
        emit model_->dataChanged(model_->index(at, 0), model_->index(at, 0), {Qt::CheckStateRole});
        emit rowStateChanged(&row);
    }
}

void TSortedList::updateGeometries() {
    // The base class settles the scroll bars first, which may change the viewport's width that
    // FitCaptionColumn measures.
    QTreeView::updateGeometries();
    FitCaptionColumn();
}

void TSortedList::FitCaptionColumn() {
    const int columns = model_->columnCount();
    if (columns == 0) {
        return;
    }
    // In a viewport 400 wide with other columns of 60 and 80, the captions get 260; with the
    // column of 80 hidden, 340.
    int others = 0;
    for (int column = 1; column < columns; ++column) {
        others += isColumnHidden(column) ? 0 : columnWidth(column);
    }
    const int room = viewport()->width() - others;
    // With no room left the caption column keeps its width. Skipping an equal width matters
    // because setting one can lead back to updateGeometries, and this ends the round.
    if (room > 0 && room != columnWidth(0)) {
        setColumnWidth(0, room);
    }
}

void TSortedList::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void TSortedList::keyPressEvent(QKeyEvent* event) {
    // Enter on the numeric keypad carries KeypadModifier, so it counts as plain. With Shift, Ctrl
    // or Alt the keys go to the base class.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    TListRow* row = FocusedRow();
    // Without check boxes or a focused row, Space falls through to the base class like any other
    // key.
    if (plain && event->key() == Qt::Key_Space && model_->CheckBoxes && row != nullptr) {
        row->SetChecked(!row->Checked());
    } else if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit enterPressed();
    } else if (plain && event->key() == Qt::Key_Delete) {
        emit deletePressed();
    } else {
        QTreeView::keyPressEvent(event);
        return;
    }
    // An accepted key does not travel on to the parent widget, so Enter here does not also press a
    // dialog's default button. For other keys the base class decides, hence the return above.
    event->accept();
}
