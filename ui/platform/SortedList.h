// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A report-style list whose rows stand sorted by their caption (the first column) in the user's
// order of names, as it is filled. It has no column headers of its own (a
// THeaderStrip stands above it), optional check boxes, whole-row single selection that stays
// visible without the focus, and captions that cannot be edited in place. The caption column takes
// the room the other columns leave, whether or not a scroll bar shows. A change of a row's
// check box, by the user or from code, is notified at once with the row. On the keyboard, Space
// ticks the focused row, and Enter and Delete are notified for the owner to act on. A screen
// reader reads a row's caption and its tick, and then the other columns' texts, each after the
// column's spoken name ("Return 7.5%").
//
// The rows are kept by the list itself and shown through a model of its own, so that filling it
// with thousands of rows costs little more than the texts.
#include <utility>
#include <vector>

#include <QStringList>
#include <QTreeView>

class TSortedList;
class TSortedListModel;

// One row of a list filled at once.
struct TListRowTexts {
    QString Caption;
    QStringList SubItems;
    bool Checked = false;
};

// A row of a list; it stays where it is in memory while the list keeps it, whatever its place.
class TListRow {
public:
    TListRow(const TListRow&) = delete;
    TListRow& operator=(const TListRow&) = delete;

    const QString& Caption() const { return texts_.Caption; }
    QString SubItem(int index) const { return texts_.SubItems.value(index); }
    bool Checked() const { return texts_.Checked; }
    // Notified when it changes the tick.
    void SetChecked(bool checked);

private:
    friend class TSortedList;
    friend class TSortedListModel;
    TListRow(TSortedList& list, TListRowTexts texts) : list_(list), texts_(std::move(texts)) {}

    TSortedList& list_;
    TListRowTexts texts_;
};

class TSortedList : public QTreeView {
    Q_OBJECT
public:
    explicit TSortedList(QWidget* parent = nullptr);
    ~TSortedList() override;

    void SetCheckBoxes(bool on);
    // Columns from left to right; the first holds the captions, and its width is only where it
    // starts: it grows or shrinks to the room the others leave. A screen reader says the spoken
    // name of any other column before its text.
    void AddColumn(int width, Qt::Alignment alignment, const QString& spokenName = QString());
    // Shows or hides a column other than the captions'; a hidden column gives its room to the
    // captions and is not read to a screen reader.
    void SetColumnShown(int column, bool shown);

    void DeleteRow(TListRow* row);
    void Clear();
    // Replaces every row by rows, in order of their captions (rows of the same caption in the order
    // given), sorted once and put in at once: no check box change is notified.
    void Fill(std::vector<TListRowTexts> rows);

    int RowCount() const;
    // The rows in their order, from 0; none past the last.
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
    // A row's tick changed: it is drawn again and notified.
    void StateChanged(TListRow& row);
    void FitCaptionColumn();

    TSortedListModel* model_; // the rows and columns, a child of the list
};
