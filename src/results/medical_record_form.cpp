/*
 * Shared window for entering treatment results. It has a tool bar (the subclass's first button,
 * 保存, 印刷, 閉じる) and a panel where the subclass puts its criteria above the column-group captions
 * and the grid. The grid shows the subclass's own columns, the planned start and minutes, the
 * actual start and minutes, category flags, remark and writer. Only the actual start, minutes and
 * remark can change. The first two are typed in their cells, and the remark goes through a combo
 * box laid over its cell. Each accepted change is written to the database at once by WriteChange
 * and mirrored into rows_, and 保存 reads the rows again and calls RowsSaved. A subclass builds its
 * controls into PanelLayout, then calls FinishLayout and SetTabChain, and supplies ReadRows,
 * OwnText and FormShow. The filling_ flag stops edit handling while the grid is refilled, and
 * open_ says rows are loaded.
 */
#include "results/medical_record_form.h"

#include "app/app_folder.h"

#include "app/main_form.h"
#include "app/registory.h"
#include "platform/clock.h"
#include "platform/db/db_error.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "report/templates/report_templates.h"
#include "results/result_cell_input.h"
#include "results/result_grid_style.h"
#include "results/results_menu_form.h"
#include "widgets/combo_helpers.h"
#include "widgets/comment_form.h"
#include "widgets/horizontal_up_down.h"
#include "widgets/ui_font.h"
#include "widgets/whole_text_column.h"
#include "widgets/widget_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using lum::CureResult;
using lum::CureResultChange;
using lum::MsgButton;
using lum::MsgKind;

// Name of the phrase list that fills the remark box and that the phrase editor opens.
const QString TMedicalRecordForm::kPhraseList = QStringLiteral("ResultEdit");

namespace {
constexpr int kToolBarHeight = 48;
// Distance from the window's top to the panel, used for centring the panel and sizing the window.
constexpr int kPanelTop = 60;
constexpr int kRowHeight = 22;
constexpr int kGroupHeight = 20;
// Narrow enough for the daily window's panel, the widest, to lie whole on a
// 1024-wide screen.
constexpr int kStartWidth = 46;
constexpr int kMinuteWidth = 40;
constexpr int kFlagWidth = 24;
constexpr int kCommentWidth = 120;
constexpr int kLoginWidth = 72;

const QString kReadAgainFailed = QStringLiteral("*** System Error : 保存後の最新状態の表示に失敗しました。");
const QString kReadFailed = QStringLiteral("*** System Error : 治療実績の抽出に失敗しました。");
const QString kCloseQuestion = QStringLiteral("保存していませんが、このまま閉じますか？");

// The grid's cell editor: its opening is the row entering edit mode.
class EditModeDelegate : public QStyledItemDelegate {
public:
    // `started` runs each time the grid opens a cell editor, before typing begins, so 保存 turns on
    // as soon as a cell is being edited.
    EditModeDelegate(QObject* parent, std::function<void()> started)
        : QStyledItemDelegate(parent), started_(std::move(started)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        started_();
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    std::function<void()> started_;
};
}  // namespace

// leading_ counts the columns before the actual start time: the subclass's own columns plus the
// planned start and minutes.
TMedicalRecordForm::TMedicalRecordForm(const char* objectName, const QString& caption, const char* firstButton,
                                       const QString& firstCaption, const std::vector<LeadingColumn>& own,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      leading_(static_cast<int>(own.size()) + 2) {
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setFont(lum::uiFont(10));

    // The tool bar.
    ToolBarPanel = new QWidget(this);
    ToolBarPanel->setObjectName(QStringLiteral("ToolBarPanel"));
    auto* bar = new QHBoxLayout(ToolBarPanel);
    bar->setContentsMargins(6, 2, 6, 2);
    auto makeTool = [this, bar](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(ToolBarPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(text);
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setMinimumWidth(72);
        bar->addWidget(b);
        return b;
    };
    firstButton_ = makeTool(firstButton, firstCaption, QStyle::SP_DialogOpenButton);
    SaveButton = makeTool("SaveButton", QStringLiteral("保存"), QStyle::SP_DialogSaveButton);
    PrintButton = makeTool("PrintButton", QStringLiteral("印刷"), QStyle::SP_FileDialogDetailedView);
    CloseButton = makeTool("CloseButton", QStringLiteral("閉じる"), QStyle::SP_DialogCloseButton);
    bar->addStretch();

    // The panel: the window's own controls go on top, the grid below them.
    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* panel = new QVBoxLayout(MainPanel);
    // Kept so subclasses can insert their rows above the group captions and grid added below.
    panelLayout_ = panel;
    panel->setContentsMargins(4, 4, 4, 10);
    panel->setSpacing(0);

    // The criteria's up-down and staff box; the window places them.
    Hizuke = new lum::HorizontalUpDown(MainPanel);
    Hizuke->setObjectName(QStringLiteral("Hizuke"));
    // The arrows take the focus too, so the date is stepped from the keyboard (Space).
    for (QToolButton* b : {Hizuke->previousButton(), Hizuke->nextButton()}) b->setFocusPolicy(Qt::StrongFocus);
    TantouBox = new QComboBox(MainPanel);
    TantouBox->setObjectName(QStringLiteral("TantouBox"));
    TantouBox->setMinimumWidth(150);

    // The columns: the window's own, the plan's start time and minutes, then the actual ones.
    QStringList titles;
    std::vector<int> widths;
    for (const LeadingColumn& c : own) {
        titles << c.title;
        widths.push_back(c.width);
    }
    // The planned and the actual pair share titles and widths; the group captions above tell them
    // apart.
    for (int twice = 0; twice < 2; ++twice) {
        titles << QStringLiteral("開始\n時間") << QStringLiteral("時間\n（分）");
        widths.push_back(kStartWidth);
        widths.push_back(kMinuteWidth);
    }
    // Captions and colours repeat every four flags, so flag 5 takes caption 1.
    for (int f = 0; f < lum::CategoryFlagCount; ++f) {
        titles << QString::fromUtf16(lum::kCategoryCaptions[f % 4]);
        widths.push_back(kFlagWidth);
    }
    titles << QStringLiteral("備考") << QStringLiteral("入力者");
    widths.push_back(kCommentWidth);
    widths.push_back(kLoginWidth);

    ResultGrid = new QTableWidget(0, ColumnCount(), MainPanel);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    ResultGrid->verticalHeader()->hide();
    ResultGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    ResultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ResultGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    // Tab is handled by eventFilter and TabMove, which visit only the editable cells.
    ResultGrid->setTabKeyNavigation(false);
    // The grid is made exactly as wide as its columns, so it never scrolls sideways.
    ResultGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ResultGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ResultGrid->setWordWrap(false);
    ResultGrid->setHorizontalHeaderLabels(titles);
    ResultGrid->horizontalHeader()->setFixedHeight(36);
    ResultGrid->horizontalHeader()->setSectionsClickable(false);
    ResultGrid->horizontalHeader()->setFont(lum::uiFont(8));
    ResultGrid->setStyleSheet(QStringLiteral("QTableWidget::item { padding-left: 4px; }"));
    // A column with widest texts grows to fit the longest of them but never shrinks below its
    // given width; columns without them keep their width.
    for (size_t c = 0; c < own.size(); ++c) {
        if (own[c].widest.isEmpty()) continue;
        widths[c] = std::max(widths[c], lum::wholeTextColumnWidth(*ResultGrid, static_cast<int>(c), own[c].widest));
    }
    // Left edge of each column, starting at 1, plus one past the last. With own widths 70 and 88
    // the first edges are 1, 71 and 159. Group captions are placed from these edges.
    int x = 1;
    for (int w : widths) {
        columnX_.push_back(x);
        x += w;
    }
    columnX_.push_back(x);
    for (int c = 0; c < ColumnCount(); ++c) ResultGrid->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    // Width includes the always-on scroll bar. Height fits the 36-pixel header and twenty rows.
    const int gridWidth = x + ResultGrid->verticalScrollBar()->sizeHint().width() + 3;
    ResultGrid->setFixedSize(gridWidth, 36 + 20 * kRowHeight + 4);
    ResultGrid->installEventFilter(this);
    ResultGrid->setItemDelegate(new EditModeDelegate(ResultGrid, [this] { EditStarted(); }));

    groups_ = new QWidget(MainPanel);
    groups_->setFixedSize(gridWidth, kGroupHeight);
    AddColumnGroup(QStringLiteral("リハビリ計画"), PlanStartColumn(), 2);
    AddColumnGroup(QStringLiteral("実施"), StartColumn(), 2);
    int first = FirstFlagColumn();
    // The first three flag groups span four columns each and the last spans two.
    for (int t = 0; t < 4; ++t) {
        const int columns = t < 3 ? 4 : 2;
        AddColumnGroup(QString::fromUtf16(lum::kFlagGroupCaptions[t]), first, columns);
        first += columns;
    }
    panel->addSpacing(8);
    panel->addWidget(groups_);
    panel->addWidget(ResultGrid);

    // Placed in the viewport so its geometry follows the visual cell rect. Both the box and its
    // line edit are filtered, so Tab, Up and Down reach eventFilter whichever has the focus.
    CommentBox = new QComboBox(ResultGrid->viewport());
    CommentBox->setObjectName(QStringLiteral("CommentBox"));
    CommentBox->setEditable(true);
    CommentBox->setInsertPolicy(QComboBox::NoInsert);
    CommentBox->lineEdit()->setMaxLength(255);
    CommentBox->installEventFilter(this);
    CommentBox->lineEdit()->installEventFilter(this);
    CommentBox->hide();

    connect(SaveButton, &QToolButton::clicked, this, &TMedicalRecordForm::SaveButtonClick);
    connect(CloseButton, &QToolButton::clicked, this, &QWidget::close);
    connect(ResultGrid, &QTableWidget::currentCellChanged, this, &TMedicalRecordForm::CurrentCellMoved);
    connect(ResultGrid, &QTableWidget::cellChanged, this, &TMedicalRecordForm::CellEdited);
    // A scroll moves the remark cell, so the box is placed again.
    connect(ResultGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceCommentBox(); });
    connect(CommentBox, &QComboBox::editTextChanged, this, &TMedicalRecordForm::CommentEdited);
    lum::onDoubleClick(CommentBox, [this] { EditComments(); });

    // Makes the row dataset known to reports by name; the destructor removes it by the same name.
    Components.addDataSource(&frUserDataset1);
    lum::keepCentred(*MainPanel, lum::Centring{lum::Centring::Area::Client, kPanelTop});
    SaveButton->setEnabled(false);
    PrintButton->setEnabled(false);
}

QString TMedicalRecordForm::TemplatePath(const QString& fileName) { return lum::applicationTemplatePath(fileName); }

TMedicalRecordForm::~TMedicalRecordForm() { Components.remove(frUserDataset1.Name); }

QLabel* TMedicalRecordForm::CaptionLabel(const QString& text) {
    auto* l = new QLabel(text, MainPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Returns the staff in box order, so an index picks its entry. On failure the box is left empty. A
// lost connection also sets showLostConnection_, so showEvent skips reading phrases. The blocker
// keeps clearing and filling from sending the box's signals.
std::vector<lum::StaffMember> TMedicalRecordForm::FillStaffBox(QComboBox* box) {
    std::vector<lum::StaffMember> staff;
    try {
        staff = lum::RunStaffList();
    } catch (const lum::db::DbError& e) {
        lum::message(MsgKind::Error,
                     lum::db::failureMessage(QStringLiteral("*** System : 介護担当者の抽出 error "), e,
                                             lum::db::Detail::Driver),
                     MsgButton::Ok, this);
        if (e.connectionFailed()) showLostConnection_ = true;
    }
    const QSignalBlocker block(box);
    box->clear();
    for (const lum::StaffMember& s : staff) box->addItem(s.name, s.code);
    box->setCurrentIndex(-1);
    return staff;
}

// The panel is frozen at its size hint, and the window is made large enough to hold it below the
// tool bar.
void TMedicalRecordForm::FinishLayout() {
    MainPanel->setFixedSize(MainPanel->sizeHint());
    resize(MainPanel->width() + 40, kPanelTop + MainPanel->height() + 20);
    lum::centreOnScreen(*this);
}

// Spans columnX_ from firstColumn to firstColumn + columns; for columns 3 and 4 that is
// columnX_[3] up to columnX_[5].
void TMedicalRecordForm::AddColumnGroup(const QString& title, int firstColumn, int columns) {
    auto* l = new QLabel(title, groups_);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    const int x = columnX_[static_cast<size_t>(firstColumn)];
    l->setGeometry(x, 0, columnX_[static_cast<size_t>(firstColumn + columns)] - x, kGroupHeight);
}

// Cells left of the actual start go to it, and cells right of the minutes (flags, remark, writer)
// go to the remark. So a click on a flag lands on the remark of that row.
int TMedicalRecordForm::EditableColumn(int column) const {
    if (column < StartColumn()) return StartColumn();
    if (column > MinuteColumn()) return CommentColumn();
    return column;
}

// ---- showing and closing

void TMedicalRecordForm::showEvent(QShowEvent* event) {
    // Window state and menu hiding come before FormShow, and the panel is centred last, after the
    // subclass has reset its controls.
    QWidget::showEvent(event);
    if (MainForm && MainForm->Registory) lum::applyWindowState(*this, MainForm->Registory->WinState);
    if (ResultsMenuForm) ResultsMenuForm->hide();
    ToolBarPanel->setGeometry(0, 0, width(), kToolBarHeight);
    // One message when the connection fails: the phrases are not read
    // behind a showing that met it.
    showLostConnection_ = false;
    FormShow();
    if (!showLostConnection_) LoadPhrases();
    lum::centrePanel(*MainPanel, lum::Centring{lum::Centring::Area::Client, kPanelTop});
}

void TMedicalRecordForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ToolBarPanel->setGeometry(0, 0, width(), kToolBarHeight);
}

// Typing is committed first, so an accepted cell value is written rather than lost. Closing is
// questioned only while 保存 is on, and any answer but Yes keeps the window open.
void TMedicalRecordForm::closeEvent(QCloseEvent* event) {
    CommitTyping();
    if (SaveButton->isEnabled() &&
        lum::message(MsgKind::Confirm, kCloseQuestion, MsgButton::Yes | MsgButton::No, this) != MsgButton::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    // Rows are closed on every accepted close, and the results menu hidden at showing comes back.
    CloseRows();
    if (ResultsMenuForm) ResultsMenuForm->show();
}

void TMedicalRecordForm::LoadPhrases() {
    // Blocked so that loading the phrases does not count as an edit of the remark.
    const QSignalBlocker block(CommentBox);
    lum::LoadCommentsInto({CommentBox}, kPhraseList, 0);
}

// ---- the rows

void TMedicalRecordForm::ShowRows(std::vector<CureResult> rows) {
    // The current result keeps its place when the rows are read again.
    qint64 current = -1;
    const int currentColumn = ResultGrid->currentColumn() >= 0 ? ResultGrid->currentColumn() : StartColumn();
    if (const int r = ResultGrid->currentRow(); r >= 0 && r < static_cast<int>(rows_.size())) {
        current = rows_[static_cast<size_t>(r)].ResultNo;
    }
    CommentBox->hide();
    rows_ = std::move(rows);
    // Set even for an empty list, since rows were read; EditStarted relies on it.
    open_ = true;
    // Suppresses CellEdited while items are created and filled, so filling is never written back.
    filling_ = true;
    // Dropping all rows first discards the old items, so FillRow builds fresh ones for every row.
    ResultGrid->setRowCount(0);
    ResultGrid->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) FillRow(r);
    filling_ = false;
    if (rows_.empty()) return;
    // When the earlier result is not found the first row becomes current. If it is at row 3 and
    // the column was the remark, the current cell becomes (3, remark).
    int row = 0;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        if (rows_[static_cast<size_t>(r)].ResultNo == current) row = r;
    }
    ResultGrid->setCurrentCell(row, EditableColumn(currentColumn));
    PlaceCommentBox();
}

void TMedicalRecordForm::CloseRows() {
    CommentBox->hide();
    rows_.clear();
    open_ = false;
    // setRowCount can send cell signals; filling_ keeps them from reaching CellEdited.
    filling_ = true;
    ResultGrid->setRowCount(0);
    filling_ = false;
}

// Planned start and minutes are drawn here; every other leading column comes from the subclass's
// OwnText.
QString TMedicalRecordForm::LeadingText(const CureResult& row, int column) const {
    if (column == PlanStartColumn()) return row.PStartTime.time().toString(QStringLiteral("hh:mm"));
    if (column == PlanMinuteColumn()) return QString::number(row.PMinute);
    return OwnText(row, column);
}

void TMedicalRecordForm::FillRow(int row) {
    const CureResult& r = rows_[static_cast<size_t>(row)];
    // The previous state is restored, not cleared, since ShowRows calls this while already
    // filling.
    const bool wasFilling = filling_;
    filling_ = true;
    // Reuses an existing item or creates one, and sets its flags each time, so a refilled row
    // cannot keep a stale editable flag.
    auto put = [this, row](int column, const QString& text, bool editable) {
        QTableWidgetItem* item = ResultGrid->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            ResultGrid->setItem(row, column, item);
        }
        item->setText(text);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        return item;
    };
    for (int c = 0; c < StartColumn(); ++c) {
        QTableWidgetItem* item = put(c, LeadingText(r, c), false);
        if (c == PlanMinuteColumn()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    put(StartColumn(), r.RStartTime.time().toString(QStringLiteral("hh:mm")), true);
    put(MinuteColumn(), QString::number(r.RMinute), true)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int f = 0; f < lum::CategoryFlagCount; ++f) {
        // Flags show as check marks but are neither editable nor checkable by the user; the
        // background follows the four-colour cycle.
        QTableWidgetItem* item = put(FirstFlagColumn() + f, QString(), false);
        item->setData(Qt::CheckStateRole, r.Flags[static_cast<size_t>(f)] ? Qt::Checked : Qt::Unchecked);
        item->setBackground(lum::kCategoryColours[f % 4]);
    }
    // Not editable in the grid: the remark is typed in the overlay box.
    put(CommentColumn(), r.Comment, false);
    put(LoginColumn(), r.LoginName, false);
    filling_ = wasFilling;
}

// Shows the read error itself and returns nothing, so callers only need to stop.
std::optional<std::vector<CureResult>> TMedicalRecordForm::ReadNewRows() {
    try {
        return ReadRows();
    } catch (const lum::db::DbError& e) {
        lum::message(MsgKind::Error, lum::db::failureMessage(kReadFailed, e, lum::db::Detail::Driver), MsgButton::Ok,
                     this);
        return std::nullopt;
    }
}

void TMedicalRecordForm::ShowNewRows(std::vector<CureResult> rows) {
    ShowRows(std::move(rows));
    SaveButton->setEnabled(true);
    PrintButton->setEnabled(true);
    ResultGrid->setFocus();
}

void TMedicalRecordForm::SetTabChain(QList<QWidget*> criteria) {
    criteria << ResultGrid << SaveButton << PrintButton << CloseButton;
    lum::setTabChain(criteria);
}

// On failure the grid is closed, so rows that may be stale are not left on show, and `failure`
// heads the message.
bool TMedicalRecordForm::Reload(const QString& failure) {
    std::vector<CureResult> rows;
    try {
        rows = ReadRows();
    } catch (const lum::db::DbError& e) {
        CloseRows();
        lum::message(MsgKind::Error, lum::db::failureMessage(failure, e, lum::db::Detail::Driver), MsgButton::Ok, this);
        return false;
    }
    ShowRows(std::move(rows));
    return true;
}

// ---- moving in the grid

void TMedicalRecordForm::CurrentCellMoved(int row, int column, int, int) {
    // setCurrentCell below emits this signal again; the flag stops that call from running the
    // redirect a second time.
    if (redirecting_) return;
    if (row >= 0 && column >= 0 && EditableColumn(column) != column) {
        redirecting_ = true;
        ResultGrid->setCurrentCell(row, EditableColumn(column));
        redirecting_ = false;
    }
    PlaceCommentBox();
}

// Shows the box over the current remark cell with that row's stored remark, or hides it when the
// current cell is elsewhere.
void TMedicalRecordForm::PlaceCommentBox() {
    const int row = ResultGrid->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size()) || ResultGrid->currentColumn() != CommentColumn()) {
        // Leaving the remark column hides the box; the grid keeps the focus.
        if (focusWidget() == CommentBox || focusWidget() == CommentBox->lineEdit()) ResultGrid->setFocus();
        CommentBox->hide();
        return;
    }
    const QRect cell = ResultGrid->visualRect(ResultGrid->model()->index(row, CommentColumn()));
    {
        // Blocked so setting the stored text is not taken as an edit.
        const QSignalBlocker block(CommentBox);
        CommentBox->setEditText(rows_[static_cast<size_t>(row)].Comment);
    }
    // Inset by one pixel so the cell's grid lines stay visible.
    CommentBox->setGeometry(cell.adjusted(1, 1, 0, 0));
    CommentBox->show();
    // Typed text, Japanese input included, goes straight into the box.
    if (focusWidget() == ResultGrid) CommentBox->setFocus();
}

// Forward order is start, minutes, remark, then the next row's start; backward is the reverse. At
// the first or last editable cell nothing moves, and eventFilter lets Tab leave the grid there.
void TMedicalRecordForm::TabMove(bool forward) {
    const int row = ResultGrid->currentRow();
    const int column = ResultGrid->currentColumn();
    if (forward) {
        if (column == StartColumn()) {
            ResultGrid->setCurrentCell(row, MinuteColumn());
        } else if (column == MinuteColumn()) {
            ResultGrid->setCurrentCell(row, CommentColumn());
        } else if (row + 1 < ResultGrid->rowCount()) {
            ResultGrid->setCurrentCell(row + 1, StartColumn());
        }
    } else {
        if (column == CommentColumn()) {
            ResultGrid->setCurrentCell(row, MinuteColumn());
        } else if (column == MinuteColumn()) {
            ResultGrid->setCurrentCell(row, StartColumn());
        } else if (row > 0) {
            ResultGrid->setCurrentCell(row - 1, CommentColumn());
        }
    }
}

// Non-key events pass on. For the grid, Tab inside it moves between editable cells and is
// consumed. Tab at an end, and every other key, go to the grid's normal handling.
bool TMedicalRecordForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    const int row = ResultGrid->currentRow();
    const int column = ResultGrid->currentColumn();
    // The grid's ends: Tab leaves it for the next control.
    const bool atEnd = row < 0 || (forward && column == CommentColumn() && row + 1 >= ResultGrid->rowCount()) ||
                       (!forward && column == StartColumn() && row == 0);
    if (watched == ResultGrid) {
        if (tab && !atEnd) {
            TabMove(forward);
            return true;
        }
        return false;
    }
    // From the remark box: Tab, Shift+Tab, Up and Down move on in the grid.
    if (tab) {
        ResultGrid->setFocus();
        if (!atEnd) {
            TabMove(forward);
            return true;
        }
        // The grid now has the focus, so a copy of the key sent to it lets its focus chain move on
        // to the next control.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(ResultGrid, &copy);
        return true;
    }
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        ResultGrid->setFocus();
        // Up and Down typed in the box move the grid's row; the new cell then places or hides the
        // box.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(ResultGrid, &copy);
        return true;
    }
    // Other keys stay with the remark box.
    return false;
}

// ---- editing

bool TMedicalRecordForm::CommitTyping() {
    // Set by WriteChange when the commit below writes a cell and loses the connection, so the
    // return value says whether that write failed that way.
    writeLostConnection_ = false;
    if (QWidget* editor = ResultGrid->indexWidget(ResultGrid->currentIndex())) {
        // Committing the open editor makes cellChanged fire, so CellEdited and WriteChange run
        // before this returns.
        emit ResultGrid->itemDelegate()->commitData(editor);
        emit ResultGrid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return !writeLostConnection_;
}

void TMedicalRecordForm::CellEdited(int row, int column) {
    // Refills, out-of-range rows and the read-only columns are ignored; only the two time cells
    // are written from here.
    if (filling_ || row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (column != StartColumn() && column != MinuteColumn()) return;
    const auto cell = column == StartColumn() ? lum::TypedCell::Start : lum::TypedCell::Minutes;
    const std::optional<CureResultChange> change = lum::ReadTypedCell(cell, ResultGrid->item(row, column)->text(), this);
    // ReadTypedCell has refused the text, showing its own message; refilling the row puts the
    // stored value back.
    if (!change) {
        FillRow(row);
        return;
    }
    WriteChange(row, *change);
    // A message shown meanwhile leaves the window's focus on the editor,
    // which closes after this: the focus comes back to the grid, so typing
    // goes on from the keyboard.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QWidget* focus = focusWidget();
            if (!focus || focus == this || !focus->isVisible()) ResultGrid->setFocus();
        },
        Qt::QueuedConnection);
}

// Each change of the box's text that differs from the stored remark is written at once, once
// ReadTypedComment turns it into a change.
void TMedicalRecordForm::CommentEdited(const QString& text) {
    const int row = ResultGrid->currentRow();
    if (!CommentBox->isVisible() || row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (rows_[static_cast<size_t>(row)].Comment == text) return;
    if (const auto change = lum::ReadTypedComment(*CommentBox, rows_[static_cast<size_t>(row)].Comment, this)) {
        // Marks the edit first, but WriteChange turns 保存 off again once the write succeeds.
        EditStarted();
        WriteChange(row, *change);
    }
}

bool TMedicalRecordForm::WriteChange(int row, CureResultChange change) {
    // Each write carries the time it was made as its update date, which is also copied into the
    // row below.
    change.UpdateDate = lum::TDateTime::fromDateTime(lum::now());
    try {
        lum::CureResultsStore(lum::requireFacilityDatabase()).update(rows_[static_cast<size_t>(row)].ResultNo, change);
    } catch (const lum::db::NoRowTouched&) {
        lum::message(MsgKind::Error, lum::kResultGoneElsewhere, MsgButton::Ok, this);
        Reload(kReadAgainFailed);
        return false;
    } catch (const lum::db::DbError& e) {
        lum::message(MsgKind::Error, lum::db::failureMessage(lum::kResultWriteFailed, e, lum::db::Detail::Driver),
                     MsgButton::Ok, this);
        if (e.connectionFailed()) writeLostConnection_ = true;
        // Any other failure puts the row back to its stored values; a lost connection is flagged
        // for CommitTyping.
        FillRow(row);
        return false;
    }
    // Only the fields the change carries are copied into the row in memory, so the grid and totals
    // agree with what was written.
    CureResult& r = rows_[static_cast<size_t>(row)];
    if (change.RStartTime) r.RStartTime = lum::StartTimeOnEmptyDate(*change.RStartTime);
    if (change.RMinute) r.RMinute = *change.RMinute;
    if (change.Comment) r.Comment = *change.Comment;
    r.UpdateDate = *change.UpdateDate;
    FillRow(row);
    // Posted: nothing of the row is left to save. 印刷 waits for the rows read again.
    SaveButton->setEnabled(false);
    PrintButton->setEnabled(false);
    return true;
}

// Ignored while no rows are loaded. 印刷 stays off until 保存 has read the rows again.
void TMedicalRecordForm::EditStarted() {
    if (!open_) return;
    SaveButton->setEnabled(true);
    PrintButton->setEnabled(false);
}

void TMedicalRecordForm::EditComments() { lum::EditCommentsOf({CommentBox}, kPhraseList, 0); }

// Stops if the last typing lost the connection or nothing is loaded. A failed reread leaves 保存 on.
// After a successful one 印刷 returns and the subclass's RowsSaved runs.
void TMedicalRecordForm::SaveButtonClick() {
    if (!CommitTyping()) return;  // the rows read again would only meet the same failure
    if (!open_) return;
    if (!Reload(kReadAgainFailed)) return;
    SaveButton->setEnabled(false);
    PrintButton->setEnabled(true);
    RowsSaved();
}
