#pragma once
// A report-style list whose rows stay sorted by their caption (the first column) in the user's
// order of names, at once whenever a caption is set. It has no column headers of its own (a
// THeaderStrip stands above it), optional check boxes, whole-row single selection that stays
// visible without the focus, and captions that cannot be edited in place. The caption column takes
// the room the other columns leave, whether or not a scroll bar shows. A change of a row's
// check box, by the user or from code, is notified at once with the row. On the keyboard, Space
// ticks the focused row, and Enter and Delete are notified for the owner to act on. A screen
// reader reads a row's caption, its tick and its description.
#include <vector>

#include <QStringList>
#include <QTreeWidget>

class TSortedList;

// One row of a list filled at once.
struct TListRowTexts {
    QString Caption;
    QStringList SubItems;
    bool Checked = false;
    QString Description; // what a screen reader says after the caption
};

class TListRow : public QTreeWidgetItem {
public:
    QString Caption() const { return text(0); }
    // Moves the row to its place in the order.
    void SetCaption(const QString& caption) { setText(0, caption); }
    QString SubItem(int index) const { return text(index + 1); }
    void SetSubItem(int index, const QString& text) { setText(index + 1, text); }
    bool Checked() const { return checkState(0) == Qt::Checked; }
    void SetChecked(bool checked) { setCheckState(0, checked ? Qt::Checked : Qt::Unchecked); }

    void setData(int column, int role, const QVariant& value) override;

private:
    friend class TSortedList;
    TListRow() = default;
    TSortedList* List() const;
};

class TSortedList : public QTreeWidget {
    Q_OBJECT
public:
    explicit TSortedList(QWidget* parent = nullptr);

    void SetCheckBoxes(bool on) { checkBoxes_ = on; }
    // Columns from left to right; the first holds the captions, and its width is only where it
    // starts: it grows or shrinks to the room the others leave.
    void AddColumn(int width, Qt::Alignment alignment);

    // A new row with an empty caption (and an empty check box when the list has them), in its
    // place among the rows.
    TListRow* AddRow();
    void DeleteRow(TListRow* row);
    void Clear();
    // Replaces every row by rows, in order of their captions (rows of the same caption in the order
    // given), sorted once and put in at once: no check box change is notified.
    void Fill(const std::vector<TListRowTexts>& rows);

    int RowCount() const { return topLevelItemCount(); }
    // The rows in their order, from 0.
    TListRow* Row(int index) const;
    int IndexOf(const TListRow* row) const;
    TListRow* LastRow() const { return RowCount() > 0 ? Row(RowCount() - 1) : nullptr; }
    // The first row whose caption equals caption exactly, or none.
    TListRow* FindRow(const QString& caption) const;

    // The row that has the keyboard focus within the list, and the selected row (either may be none).
    TListRow* FocusedRow() const;
    TListRow* SelectedRow() const;
    // Makes row the focused and the selected row; with none, clears both.
    void SetFocusedAndSelected(TListRow* row);

signals:
    void rowStateChanged(TListRow* row);
    // A double click anywhere in the list, on a row or on its empty part.
    void dblClick();
    // Enter or Delete pressed while the list has the focus.
    void enterPressed();
    void deletePressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void updateGeometries() override;

private:
    friend class TListRow;
    // Takes row out and puts it back where its caption belongs, after rows of the same caption.
    void PlaceInOrder(TListRow* row);
    int InsertionIndex(const QString& caption, const TListRow* except) const;
    TListRow* NewRow() const;
    void FitCaptionColumn();

    bool checkBoxes_ = false;
    bool placing_ = false;
};
