/*
 * Provides a dialog listing the bookings of one frame (WorkingNo), one row per booking. The
 * comment column can be edited in place, and when CancelAllowed is set, buttons cancel one booking
 * or all of the frame's. showEvent and Refresh read rows_ through BookingStore, and Fill rebuilds
 * the grid from rows_, so grid row r stands for rows_[r]. An editable combo box is laid over the
 * current comment cell. Its text is written when the edit ends, inside a schedule write
 * transaction, and then the list is read again with the same booking kept current. busy_ keeps the
 * cell-change handler, the box placement and the comment writer idle while the grid is rebuilt or
 * a write runs.
 */
#include "schedule/time_table_form.h"

#include <algorithm>

#include "common/code_tables.h"
#include "common/era_text.h"
#include "common/kubun.h"
#include "common/text_helpers.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "schedule/schedule_write.h"
#include "widgets/combo_helpers.h"
#include "widgets/comment_form.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QComboBox>
#include <QLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

TTimeTableForm* TimeTableForm = nullptr;

using lum::MsgButton;
using lum::MsgKind;

namespace {

// Program key under which the comment phrases are stored; passed to both LoadComments and
// EditCommentsOf.
const QString kProgram = QStringLiteral("Schd");

struct ColumnSpec {
    const char16_t* title;
    int width;
};
// One entry per grid column, in the order cells() returns its texts, giving each header title and
// its designed width.
constexpr ColumnSpec kColumns[] = {
    {u"利用者番号", 65}, {u"氏　　名", 84}, {u"性別", 34},   {u"生年月日", 114}, {u"入所(開始)日", 114},
    {u"退所(終了)日", 114}, {u"リハビリ形態", 76}, {u"区分", 63}, {u"コメント", 150}, {u"受付日", 114},
};

// A TAISHOBI_YMD value of 0 or less leaves the cell blank; a Sex of 0 reads 男性 and any other value
// 女性.
QStringList cells(const lum::BookingListRow& r) {
    lum::TKubun kubun;
    kubun.SetCode(r.KubunCode);
    return {lum::CureNoText(r.CureNo),
            r.Name,
            r.Sex == 0 ? QStringLiteral("男性") : QStringLiteral("女性"),
            lum::DateToEraText(r.Birth),
            lum::DateToEraText(r.NYUSHOBI_YMD),
            r.TAISHOBI_YMD.value() > 0 ? lum::DateToEraText(r.TAISHOBI_YMD) : QString(),
            lum::RihaTypeNames.at(r.RihaType),
            kubun.ShortText(),
            r.Comment,
            lum::DateToEraText(r.CreateDate)};
}

// Every message here is an error; only the button varies, and it defaults to Ok.
void error(const QString& text, MsgButton button = MsgButton::Ok) { lum::message(MsgKind::Error, text, button); }

}  // namespace

TTimeTableForm::TTimeTableForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TimeTableForm"));
    setWindowTitle(QStringLiteral("予約状況"));
    setFont(lum::uiFont(10));
    setSizeGripEnabled(true);

    DeleteButton = lum::dialogButton("DeleteButton", QStringLiteral("予約取消し"), this);
    DeleteButton->setToolTip(QStringLiteral("指定した予約の取り消し"));
    AllDeleteButton = lum::dialogButton("AllDeleteButton", QStringLiteral("予約全取消"), this);
    AllDeleteButton->setToolTip(QStringLiteral("時間枠の全ての予約の取り消し"));
    CancelButton = lum::dialogButton("CancelButton", QStringLiteral("完了"), this);
    connect(DeleteButton, &QPushButton::clicked, this, &TTimeTableForm::DeleteButtonClick);
    connect(AllDeleteButton, &QPushButton::clicked, this, &TTimeTableForm::AllDeleteButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::accept);

    // Created with ColumnCount columns and no rows; Fill sets the rows.
    ScheduleDispGrid = new QTableWidget(0, ColumnCount, this);
    ScheduleDispGrid->setObjectName(QStringLiteral("ScheduleDispGrid"));
    ScheduleDispGrid->verticalHeader()->setVisible(false);
    ScheduleDispGrid->verticalHeader()->setDefaultSectionSize(26);
    // Editing never happens in the grid itself, only in CommentBox over the comment cell.
    ScheduleDispGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScheduleDispGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ScheduleDispGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Starts at 4 and adds every designed width: 928 for the ten columns, so the first size is 962
    // by 420 after the 30 added at the end.
    int width = 4;
    for (int c = 0; c < ColumnCount; ++c) {
        auto* title = new QTableWidgetItem(QString::fromUtf16(kColumns[c].title));
        // The comment header gets its own colour; it is the only column that can be edited.
        title->setBackground(c == ColComment ? QColor(0x00, 0xff, 0xff) : QColor(0xff, 0xff, 0xe1));
        ScheduleDispGrid->setHorizontalHeaderItem(c, title);
        ScheduleDispGrid->setColumnWidth(c, kColumns[c].width);
        width += kColumns[c].width;
    }
    connect(ScheduleDispGrid, &QTableWidget::currentCellChanged, this, &TTimeTableForm::ScheduleDispGridCellChanged);

    // A child of the viewport, so the cell rectangles from visualRect place it directly.
    CommentBox = new QComboBox(ScheduleDispGrid->viewport());
    CommentBox->setObjectName(QStringLiteral("CommentBox"));
    CommentBox->setEditable(true);
    // Typed text is never added to the phrase list.
    CommentBox->setInsertPolicy(QComboBox::NoInsert);
    CommentBox->hide();
    connect(CommentBox, &QComboBox::activated, this, [this] { CommentEditEnded(); });
    // Picking a phrase and finishing typing both end the edit. CommentEditEnded compares against
    // the original, so a second call with the same text writes nothing.
    connect(CommentBox->lineEdit(), &QLineEdit::editingFinished, this, &TTimeTableForm::CommentEditEnded);
    lum::onDoubleClick(CommentBox, [this] { CommentBoxDblClick(); });
    CommentBox->installEventFilter(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Two status panels: StatusText(0) reads the count, and any other index reads the error text.
    countPanel_ = new QLabel(this);
    countPanel_->setObjectName(QStringLiteral("StatusPanel0"));
    countPanel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    countPanel_->setMinimumWidth(80);
    errorPanel_ = new QLabel(this);
    errorPanel_->setObjectName(QStringLiteral("StatusPanel1"));
    StatusBar1->addWidget(countPanel_);
    StatusBar1->addWidget(errorPanel_, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(DeleteButton);
    top->addWidget(AllDeleteButton);
    top->addStretch();
    top->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addLayout(top);
    layout->addWidget(ScheduleDispGrid, 1);
    layout->addWidget(StatusBar1);
    resize(width + 30, 420);
}

QString TTimeTableForm::StatusText(int panel) const { return (panel == 0 ? countPanel_ : errorPanel_)->text(); }

void TTimeTableForm::SetCancelButtons(bool enabled) {
    DeleteButton->setEnabled(enabled);
    AllDeleteButton->setEnabled(enabled);
}

void TTimeTableForm::showEvent(QShowEvent* event) {
    // The cancel buttons are shown only when CancelAllowed is set, and they start disabled until
    // ShowCount has counted the rows.
    DeleteButton->setVisible(CancelAllowed);
    AllDeleteButton->setVisible(CancelAllowed);
    SetCancelButtons(false);
    countPanel_->clear();
    errorPanel_->clear();
    // Drops any edit left from an earlier opening before the list is read.
    HideCommentBox();
    QDialog::showEvent(event);
    // The bookings first: without the connection the phrases are not asked
    // for, so the dialog tells the failure once, in its status bar.
    try {
        rows_ = lum::BookingStore(lum::requireFacilityDatabase()).listRows(WorkingNo);
    } catch (const lum::db::DbError& e) {
        // Any other database failure still loads the phrases.
        if (!e.connectionFailed()) lum::fillComboBox(CommentBox, lum::LoadComments(kProgram, 0));
        rows_.clear();
        Fill(-1);
        // ShowCount is skipped on this path, so the cancel buttons stay disabled.
        BookedCount = 0;
        errorPanel_->setText(lum::db::failureMessage(QStringLiteral("予約表示に失敗しました。"), e));
        FitWidth();
        return;
    }
    lum::fillComboBox(CommentBox, lum::LoadComments(kProgram, 0));
    Fill(-1);
    ShowCount();
    FitWidth();
    ScheduleDispGrid->setFocus();
}

void TTimeTableForm::closeEvent(QCloseEvent* event) {
    // A close through the window writes any pending comment edit first.
    CommentEditEnded();
    QDialog::closeEvent(event);
}

void TTimeTableForm::FitWidth() {
    // Frame on both sides, the vertical scroll bar, every column and the layout's side margins,
    // capped at the screen's available width.
    int width = ScheduleDispGrid->frameWidth() * 2 + ScheduleDispGrid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ColumnCount; ++c) width += ScheduleDispGrid->columnWidth(c);
    width += layout()->contentsMargins().left() + layout()->contentsMargins().right();
    if (const QScreen* screen = this->screen()) width = std::min(width, screen->availableGeometry().width());
    // The window only grows here, never shrinks, and is then centred.
    if (width > this->width()) resize(width, height());
    lum::centreOnScreen(*this);
}

void TTimeTableForm::ShowCount() {
    BookedCount = static_cast<int>(rows_.size());
    countPanel_->setText(QString::number(BookedCount));
    // Nothing left to cancel once the last booking is gone.
    SetCancelButtons(BookedCount > 0);
}

// On a read failure, an Abort message is shown, false is returned, and rows_ and the grid keep
// what they held.
bool TTimeTableForm::Refresh(int keepScheduleNo) {
    try {
        rows_ = lum::BookingStore(lum::requireFacilityDatabase()).listRows(WorkingNo);
    } catch (const lum::db::DbError& e) {
        error(lum::db::failureMessage(QStringLiteral("SystemError : ScheduleDispQuery KeyRecord error "), e),
              MsgButton::Abort);
        return false;
    }
    Fill(keepScheduleNo);
    ShowCount();
    return true;
}

void TTimeTableForm::Fill(int keepScheduleNo) {
    // While busy_ is set, the cell-change handler and PlaceCommentBox do nothing, so rebuilding
    // the rows triggers neither.
    busy_ = true;
    HideCommentBox();
    // Read before the rows are dropped: a user on the comment column is put back on it.
    const int keepColumn = ScheduleDispGrid->currentColumn() == ColComment ? ColComment : ColCureNo;
    // Emptying first drops every old item before the new count is set.
    ScheduleDispGrid->setRowCount(0);
    ScheduleDispGrid->setRowCount(static_cast<int>(rows_.size()));
    int current = rows_.empty() ? -1 : 0;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const QStringList texts = cells(rows_[static_cast<size_t>(r)]);
        for (int c = 0; c < ColumnCount; ++c) ScheduleDispGrid->setItem(r, c, new QTableWidgetItem(texts[c]));
        // The kept booking's row wins; without a match the first row is current, and an empty list
        // leaves none. With keepScheduleNo 57 found at row 3 and the comment column current
        // before, the cell becomes (3, ColComment) and the box reopens there.
        if (rows_[static_cast<size_t>(r)].ScheduleNo == keepScheduleNo) current = r;
    }
    // The designed widths at least; wider where a text would be cut.
    for (int c = 0; c < ColumnCount; ++c) {
        // sizeHintForColumn is public only on QAbstractItemView, hence the cast.
        const int wanted = std::max(static_cast<QAbstractItemView*>(ScheduleDispGrid)->sizeHintForColumn(c),
                                    ScheduleDispGrid->horizontalHeader()->sectionSizeHint(c));
        // Never narrower than the designed width, and 6 pixels wider than the widest text or
        // header.
        ScheduleDispGrid->setColumnWidth(c, std::max(kColumns[c].width, wanted + 6));
    }
    if (current >= 0) ScheduleDispGrid->setCurrentCell(current, keepScheduleNo >= 0 ? keepColumn : ColCureNo);
    // busy_ is cleared before PlaceCommentBox, which would otherwise return at once.
    busy_ = false;
    PlaceCommentBox();
}

void TTimeTableForm::ScheduleDispGridCellChanged(int row, int column, int previousRow, int previousColumn) {
    if (busy_) return;
    // Only the number and the comment can be current; another row starts at the number.
    if (row >= 0 && (column != ColCureNo && column != ColComment)) {
        ScheduleDispGrid->setCurrentCell(row, ColCureNo);
        return;
    }
    // Moving from a comment cell to another row's comment cell writes the edit and lands on the
    // new row's number column.
    if (row >= 0 && previousRow >= 0 && row != previousRow && column == ColComment && previousColumn == ColComment) {
        CommentEditEnded();
        ScheduleDispGrid->setCurrentCell(row, ColCureNo);
        return;
    }
    // Leaving the comment column within a row writes the edit.
    if (previousColumn == ColComment && column != ColComment) CommentEditEnded();
    PlaceCommentBox();
}

void TTimeTableForm::PlaceCommentBox() {
    const int row = ScheduleDispGrid->currentRow();
    if (busy_ || row < 0 || ScheduleDispGrid->currentColumn() != ColComment ||
        row >= static_cast<int>(rows_.size())) {
        HideCommentBox();
        return;
    }
    const QRect cell = ScheduleDispGrid->visualRect(ScheduleDispGrid->model()->index(row, ColComment));
    // One pixel larger each way, so the box also covers the cell's grid lines.
    CommentBox->setGeometry(cell.adjusted(0, 0, 1, 1));
    const lum::BookingListRow& booking = rows_[static_cast<size_t>(row)];
    // Records which booking the box edits and its stored text, so CommentEditEnded knows what to
    // write and whether anything changed.
    editedScheduleNo_ = booking.ScheduleNo;
    editedOriginal_ = booking.Comment;
    CommentBox->setEditText(booking.Comment);
    CommentBox->show();
    CommentBox->setFocus();
}

void TTimeTableForm::HideCommentBox() {
    // -1 marks that nothing is being edited, which makes CommentEditEnded return at once.
    editedScheduleNo_ = -1;
    CommentBox->hide();
}

void TTimeTableForm::CommentEditEnded() {
    if (busy_ || editedScheduleNo_ < 0) return;
    const QString text = CommentBox->currentText();
    if (text == editedOriginal_) return;
    const int scheduleNo = editedScheduleNo_;
    // busy_ blocks the grid handlers and other calls here while the write runs.
    busy_ = true;
    editedOriginal_ = text;  // one answer per edit, whatever happens next
    QString failure;
    bool connectionFailed = false;
    // Text over BookingCommentLength is refused without a write; the message gives the limit and
    // the typed count.
    if (text.size() > lum::BookingCommentLength) {
        failure = QStringLiteral("コメントは%1文字以内です。（%2文字あります）").arg(lum::BookingCommentLength).arg(text.size());
    } else {
        try {
            lum::db::Database& db = lum::requireFacilityDatabase();
            lum::ScheduleWriteTransaction tx(db);
            // setComment returning false leaves the transaction uncommitted.
            if (!lum::BookingStore(db).setComment(scheduleNo, text)) {
                failure = QStringLiteral("SystemError : ScheduleTable KeyRecord error ");
            } else {
                tx.commit();
            }
        } catch (const lum::db::DbError& e) {
            failure = lum::db::failureMessage(QStringLiteral("System Error コメントの登録に失敗しました。"), e,
                                              lum::db::Detail::Driver);
            connectionFailed = e.connectionFailed();
        }
    }
    busy_ = false;
    if (!failure.isEmpty()) {
        // Only texts starting with "SystemError" get Abort. The length message and the "System
        // Error" text (with a space) get Ok.
        error(failure, failure.startsWith(u"SystemError") ? MsgButton::Abort : MsgButton::Ok);
    }
    // The list as it was, the typed comment still in the box: read again, it
    // would only tell the same failure twice.
    if (connectionFailed) return;
    // The list stays on the row the user is on (the edited one, or the one
    // a click moved to).
    const int row = ScheduleDispGrid->currentRow();
    // The current row's booking if there is one, otherwise the edited booking.
    Refresh(row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(row)].ScheduleNo : scheduleNo);
}

// Opens the phrase editor for the box's list under the same program key.
void TTimeTableForm::CommentBoxDblClick() { lum::EditCommentsOf({CommentBox}, kProgram, 0); }

bool TTimeTableForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CommentBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            // Esc gives up the edit and leaves the comment as stored.
            CommentBox->setEditText(editedOriginal_);
            ScheduleDispGrid->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTimeTableForm::DeleteButtonClick() {
    const int row = ScheduleDispGrid->currentRow();
    // Both a row and a column have to be current.
    if (row < 0 || ScheduleDispGrid->currentColumn() < 0 || row >= static_cast<int>(rows_.size())) {
        error(QStringLiteral("データを選択して下さい。"));
        return;
    }
    const int scheduleNo = rows_[static_cast<size_t>(row)].ScheduleNo;
    // Clearing editedScheduleNo_ before the box hides means an unwritten comment edit is not
    // saved.
    HideCommentBox();
    try {
        lum::db::Database& db = lum::requireFacilityDatabase();
        lum::ScheduleWriteTransaction tx(db);
        lum::BookingStore(db).remove(scheduleNo);  // gone already: the refresh shows it
        tx.commit();
    } catch (const lum::db::DbError& e) {
        // Its own text over what the layer says, as the window's other failures.
        error(lum::db::failureMessage(QStringLiteral("System Error 予約の取り消しに失敗しました。"), e,
                                      lum::db::Detail::Driver));
        if (e.connectionFailed()) return;  // told once: the list stays as it was
    }
    // Also reached after failures other than the connection, so the list shows what the database
    // now holds.
    Refresh();
}

void TTimeTableForm::AllDeleteButtonClick() {
    HideCommentBox();
    try {
        lum::db::Database& db = lum::requireFacilityDatabase();
        lum::ScheduleWriteTransaction tx(db);
        const lum::BookingStore store(db);
        // Counted inside the same transaction. With nothing to remove, nothing is committed and
        // the grid is only repainted.
        if (store.countAllRows(WorkingNo) == 0) {
            ScheduleDispGrid->viewport()->update();
            return;
        }
        // Every row of the frame, those of clients no longer listed too.
        store.removeAllOfFrame(WorkingNo);
        tx.commit();
    } catch (const lum::db::DbError& e) {
        // Any failure here gets Abort, and the list is not read again.
        error(lum::db::failureMessage(QStringLiteral("SystemError : ScheduleTable Open error "), e), MsgButton::Abort);
        return;
    }
    Refresh();
}
