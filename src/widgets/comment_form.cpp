/*
 * Keeps lists of stock phrases, each read through CommentStore by program name and comment code,
 * and fills combo boxes with them. The free lum functions load a list into boxes and run
 * TCommentForm, which appends and deletes phrases inside transactions and shows them in a grid
 * with each row's id. TStringsForm offers six editable boxes from one list, and a double click on
 * a box sends the same list to TCommentForm. The run's two dialogs are the globals CommentForm and
 * StringsForm, made on first use and reset to null when destroyed. Callers set ProgramName and
 * CommentCode before showing a dialog, because its showEvent reads them.
 */
#include "widgets/comment_form.h"

#include "common/input_limits.h"
#include "widgets/combo_helpers.h"
#include "widgets/comment_store.h"
#include "common/cp932.h"
#include "platform/db/db_error.h"
#include "platform/db/facility_database.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"
#include "platform/clock.h"
#include "platform/ui/dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TCommentForm* CommentForm = nullptr;
TStringsForm* StringsForm = nullptr;

namespace lum {
namespace {

// Only a title bar without the default window buttons, so the dialog closes through its own
// buttons.
constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

void error(const QString& text) { message(MsgKind::Error, text, MsgButton::Ok); }

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // No button becomes a default one that Return in the edit or a box would press.
    button->setAutoDefault(false);
    button->setMinimumSize(96, 32);
    return button;
}

}  // namespace

const QString kLoadFailed = QStringLiteral("System Error : コメント取り込みエラーです。");

QStringList LoadComments(const QString& programName, int commentCode) {
    try {
        return CommentStore(requireFacilityDatabase()).texts(programName, commentCode);
    } catch (const db::DbError& e) {
        error(db::failureMessage(kLoadFailed, e));
        return {};
    }
}

void LoadCommentsInto(std::initializer_list<QComboBox*> boxes, const QString& programName, int commentCode) {
    // Keeps the Cleared default, so the boxes lose the text they showed.
    LoadCommentsInto({CommentBoxes{boxes, commentCode}}, programName);
}

void LoadCommentsInto(const std::vector<CommentBoxes>& lists, const QString& programName, ShownText shown) {
    try {
        // One store serves every list, and one try block covers them all, so the first failure
        // ends the loop.
        CommentStore store(requireFacilityDatabase());
        for (const CommentBoxes& list : lists) {
            const QStringList items = store.texts(programName, list.commentCode);
            for (QComboBox* box : list.boxes) {
                // Taken before the refill, which may replace the shown text.
                const QString text = box->currentText();
                fillComboBox(box, items);
                if (shown == ShownText::Kept) box->setEditText(text);
            }
        }
    } catch (const db::DbError& e) {
        // The lists before the failure are filled; the rest wait for the next
        // showing rather than each telling the same failure.
        error(db::failureMessage(kLoadFailed, e));
    }
}

TCommentForm& commentForm() {
    if (!CommentForm) {
        // Lives for the run, as the start-up list's would.
        CommentForm = new TCommentForm;
        // Clears the global if the dialog is ever destroyed, so the next call builds a new one
        // instead of using a dead pointer.
        QObject::connect(CommentForm, &QObject::destroyed, [] { CommentForm = nullptr; });
    }
    return *CommentForm;
}

TStringsForm& stringsForm() {
    if (!StringsForm) {
        StringsForm = new TStringsForm;
        QObject::connect(StringsForm, &QObject::destroyed, [] { StringsForm = nullptr; });
    }
    return *StringsForm;
}

}  // namespace lum

using lum::MsgButton;
using lum::MsgKind;

TCommentForm::TCommentForm(QWidget* parent) : QDialog(parent, lum::kDialogFlags) {
    setObjectName(QStringLiteral("CommentForm"));
    setWindowTitle(QStringLiteral("コメント"));
    setFont(lum::uiFont(11));

    CommentEdit = new QLineEdit(this);
    CommentEdit->setObjectName(QStringLiteral("CommentEdit"));
    CommentGrid = new QTableWidget(0, 1, this);
    CommentGrid->setObjectName(QStringLiteral("CommentGrid"));
    CommentGrid->setHorizontalHeaderLabels({QStringLiteral("コメント")});
    CommentGrid->horizontalHeader()->setStretchLastSection(true);
    CommentGrid->verticalHeader()->setVisible(false);
    CommentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CommentGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CommentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse events reach the viewport, not the table itself, so the filter watches the viewport.
    CommentGrid->viewport()->installEventFilter(this);
    CommentGrid->setMinimumSize(520, 300);

    AppendButton = lum::makeButton("AppendButton", QStringLiteral("追加"), this);
    DeleteButton = lum::makeButton("DeleteButton", QStringLiteral("削除"), this);
    CloseButton = lum::makeButton("CloseButton", QStringLiteral("戻る"), this);
    connect(AppendButton, &QPushButton::clicked, this, &TCommentForm::AppendButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TCommentForm::DeleteButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AppendButton);
    buttons->addWidget(DeleteButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(CommentEdit);
    layout->addWidget(CommentGrid);
    layout->addLayout(buttons);
    // Fixed to the layout's preferred size, so the grid never grows.
    setFixedSize(sizeHint());

    // Nothing can be deleted until a row is clicked.
    DeleteButton->setEnabled(false);
}

const QStringList& TCommentForm::LoadComments(const QString& programName, int commentCode) {
    // The reference returned stays valid only until the next call replaces Comments.
    Comments = lum::LoadComments(programName, commentCode);
    return Comments;
}

void TCommentForm::showEvent(QShowEvent* event) {
    CommentEdit->clear();
    DeleteButton->setEnabled(false);
    SelectedIDNo = -1;
    // Each showing starts with an empty edit and no selection, and records whether the list could
    // be read, which EditCommentList returns.
    ListRead = ReloadGrid(QStringLiteral("System Error : コメントエラーです。"));
    QDialog::showEvent(event);
    lum::centreOnOwner(*this);
}

bool TCommentForm::ReloadGrid(const QString& failure) {
    std::vector<lum::CommentRow> rows;
    try {
        rows = lum::CommentStore(lum::requireFacilityDatabase()).rows(ProgramName, CommentCode);
    } catch (const lum::db::DbError& e) {
        lum::error(lum::db::failureMessage(failure, e));
        return false;
    }
    // On a read failure the code returns above and the grid keeps the rows it had.
    CommentGrid->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* item = new QTableWidgetItem(rows[i].text);
        // The row's id rides in UserRole so selection and deletion work by id, not by text or
        // position.
        item->setData(Qt::UserRole, rows[i].id);
        CommentGrid->setItem(i, 0, item);
    }
    return true;
}

qint64 TCommentForm::CurrentRowID() const {
    const QTableWidgetItem* item = CommentGrid->item(CommentGrid->currentRow(), 0);
    // With no current row (-1) there is no item, so the result is -1, the same as no selection.
    return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

bool TCommentForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CommentGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // After the grid has moved its current row to the click.
        QMetaObject::invokeMethod(this, &TCommentForm::GridMouseUp, Qt::QueuedConnection);
    }
    // Passed on, so the grid still handles the release itself.
    return QDialog::eventFilter(watched, event);
}

void TCommentForm::GridMouseUp() {
    const qint64 id = CurrentRowID();
    DeleteButton->setEnabled(id >= 0);
    SelectedIDNo = id;
    // Copies the clicked phrase into the edit, where it can be changed and appended as a new row.
    if (id >= 0) CommentEdit->setText(CommentGrid->item(CommentGrid->currentRow(), 0)->text());
}

void TCommentForm::AppendButtonClick() {
    const QString text = CommentEdit->text();
    // Measured in CP932 bytes, not characters: an ASCII letter counts 1 byte and a full-width
    // character 2.
    if (lum::cp932::byteLength(text) > lum::CommentBytes) {
        lum::message(MsgKind::Information, lum::overLimitMessage(lum::CommentBytes), MsgButton::Ok, this);
        CommentEdit->setFocus();
        return;
    }
    // A missing or closed connection gets its own message before any transaction.
    lum::db::Database* db = lum::facilityDatabase();
    if (!db || !db->isOpen()) {
        lum::error(QStringLiteral("System Error : コメント追加エラーです。"));
        return;
    }
    qint64 id = -1;
    try {
        // tx.commit runs only when append returned; a throw leaves the block without it.
        lum::db::Transaction tx(*db);
        id = lum::CommentStore(*db).append(ProgramName, CommentCode, text, lum::TDateTime::fromDateTime(lum::now()));
        tx.commit();
    } catch (const lum::db::TransactionStartError& e) {
        lum::error(lum::db::failureMessage(QStringLiteral("System Error : コメント追加開始エラーです。"), e));
        return;
    } catch (const lum::db::DbError& e) {
        lum::error(lum::db::failureMessage(QStringLiteral("System Error : コメント追加終了エラーです。"), e));
        return;
    }
    if (ReloadGrid(QStringLiteral("System Error : コメントエラーです。"))) {
        // The new phrase is the last row of the list.
        for (int row = 0; row < CommentGrid->rowCount(); ++row) {
            // Compares every row's id with the one append returned, so the match is found wherever
            // the reload puts it.
            if (CommentGrid->item(row, 0)->data(Qt::UserRole).toLongLong() == id) CommentGrid->setCurrentCell(row, 0);
        }
    }
}

void TCommentForm::DeleteButtonClick() {
    // Nothing happens until a row has been clicked.
    if (SelectedIDNo < 0) return;
    lum::db::Database* db = lum::facilityDatabase();
    if (!db || !db->isOpen()) {
        lum::error(QStringLiteral("System Error : コメント削除エラーです。"));
        return;
    }
    // The row deleted is the highlighted one: the one clicked, or after a
    // deletion the one that took its place.
    const int row = CommentGrid->currentRow();
    // Read from the current row rather than from SelectedIDNo, which can lag behind it after a
    // deletion.
    const qint64 id = CurrentRowID();
    if (id < 0) {
        DeleteButton->setEnabled(false);
        SelectedIDNo = -1;
        return;
    }
    try {
        lum::db::Transaction tx(*db);
        lum::CommentStore(*db).remove(id);
        tx.commit();
    } catch (const lum::db::TransactionStartError& e) {
        lum::error(lum::db::failureMessage(QStringLiteral("System Error : コメント削除開始エラーです。"), e));
        return;
    } catch (const lum::db::DbError& e) {
        lum::error(lum::db::failureMessage(QStringLiteral("System Error : コメント削除終了エラーです。"), e));
        return;
    }
    // If the reload fails, the grid keeps showing the deleted row.
    if (!ReloadGrid(QStringLiteral("System Error : コメントエラーです。"))) return;
    if (CommentGrid->rowCount() == 0) {
        DeleteButton->setEnabled(false);
        SelectedIDNo = -1;
        return;
    }
    // The row that followed takes the place, or the one before when the last went.
    CommentGrid->setCurrentCell(std::min(row, CommentGrid->rowCount() - 1), 0);
}

// ---- TStringsForm

TStringsForm::TStringsForm(QWidget* parent) : QDialog(parent, lum::kDialogFlags) {
    setObjectName(QStringLiteral("StringsForm"));
    setWindowTitle(QStringLiteral("記入"));
    setFont(lum::uiFont(11));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    // Pointers to the six members, so the loop can assign each named field.
    QComboBox** boxes[] = {&TextBox1, &TextBox2, &TextBox3, &TextBox4, &TextBox5, &TextBox6};
    for (int i = 0; i < 6; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("TextBox%1").arg(i + 1));
        box->setEditable(true);
        // Typed text stays out of the drop-down list; the list changes only through the phrase
        // dialog.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(480);
        // A double click on any box opens the list editor for the shared list.
        lum::onDoubleClick(box, [this] { EditList(); });
        layout->addWidget(box);
        *boxes[i] = box;
    }
    OkButton = lum::makeButton("OkButton", QStringLiteral("コピー"), this);
    CancelButton = lum::makeButton("CancelButton", QStringLiteral("キャンセル"), this);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(sizeHint());
}

std::array<QComboBox*, 6> TStringsForm::Boxes() const {
    return {TextBox1, TextBox2, TextBox3, TextBox4, TextBox5, TextBox6};
}

QStringList TStringsForm::ChosenTexts() const {
    QStringList texts;
    for (QComboBox* box : Boxes()) {
        if (!box->currentText().isEmpty()) texts << box->currentText();
    }
    return texts;
}

void TStringsForm::showEvent(QShowEvent* event) {
    // Every showing refills the boxes and clears what they showed before.
    Reload(false);
    QDialog::showEvent(event);
    lum::centreOnOwner(*this);
}

void TStringsForm::Reload(bool keepTexts) {
    // On a read failure LoadComments has already shown its message and returns an empty list, so
    // the boxes are emptied.
    const QStringList items = lum::LoadComments(ProgramName, CommentCode);
    for (QComboBox* box : Boxes()) {
        const QString shown = box->currentText();
        lum::fillComboBox(box, items);
        if (keepTexts) box->setEditText(shown);
    }
}

namespace lum {
bool EditCommentList(const QString& programName, int commentCode) {
    TCommentForm& comments = commentForm();
    // The one dialog of the run is reused, so its list is set anew before each showing.
    comments.ProgramName = programName;
    comments.CommentCode = commentCode;
    runModal(comments);
    // Reports whether the read at showing succeeded, not whether a later append or delete did.
    return comments.ListRead;
}

void EditCommentsOf(std::initializer_list<QComboBox*> boxes, const QString& programName, int commentCode) {
    // A list the dialog could not read was told there; the boxes keep theirs.
    if (!EditCommentList(programName, commentCode)) return;
    const QStringList items = LoadComments(programName, commentCode);
    for (QComboBox* box : boxes) {
        // Blocks the box's signals during the refill, so its handlers see no changes, until the
        // end of each pass of the loop.
        const QSignalBlocker block(box);
        const QString shown = box->currentText();
        fillComboBox(box, items);
        box->setEditText(shown);
    }
}
}  // namespace lum

void TStringsForm::EditList() {
    // A list the dialog could not read was told there; the boxes keep theirs.
    if (lum::EditCommentList(ProgramName, CommentCode)) Reload(true);
}
