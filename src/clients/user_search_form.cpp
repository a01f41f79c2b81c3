/*
 * A modal dialog for finding one client and handing it back in Person. Four search lines, the
 * kana-row buttons, 全て表示 and the header clicks each send a query through Show. Show opens a
 * PersonStore on the facility database and passes the resulting vector to ShowRows, which keeps it
 * in rows_ in grid order, so the grid's current row indexes rows_ directly. Choosing a row with
 * the mouse or the keys copies it into the edits and enables 確定. Decide then copies that row into
 * Person and accepts. Each showing starts from empty edits and an empty list, and hiding empties
 * the list again.
 */
#include "clients/user_search_form.h"

#include "clients/client_input_rules.h"
#include "common/code_tables.h"
#include "common/era_text.h"
#include "platform/db/facility_database.h"
#include "widgets/enter_release.h"
#include "widgets/kana_input.h"
#include "clients/kana_rows.h"
#include "clients/person_store.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"
#include "platform/ui/dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

// Stays null until userSearchForm first creates the dialog; the destroyed hook resets it, so a
// later call builds a fresh one instead of returning a dangling pointer.
TUserSearchForm* UserSearchForm = nullptr;

namespace lum {

// Creates the dialog without a parent on first use, and returns the same one on every later call.
TUserSearchForm& userSearchForm() {
    if (!UserSearchForm) {
        // Lives for the run, as the start-up list's would.
        UserSearchForm = new TUserSearchForm;
        QObject::connect(UserSearchForm, &QObject::destroyed, [] { UserSearchForm = nullptr; });
    }
    return *UserSearchForm;
}

// Text for each of the nine grid columns, in the order of kTitles. TakeGridRow also uses columns 0
// and 8, so the edits receive the same text the grid shows. Sex 0 gives 男性, 1 gives 女性, and any
// other value shows as its digits (2 gives "2"). A Tavelund number below 1 gives an empty cell;
// any column outside 0–8 gives empty text.
QString userSearchCellText(const TPerson& p, int column) {
    switch (column) {
    case 0: return QString::number(p.CureNo);
    case 1: return p.Name;
    case 2: return p.Kana;
    case 3: return p.Sex == 0 ? QStringLiteral("男性") : p.Sex == 1 ? QStringLiteral("女性") : QString::number(p.Sex);
    case 4: return DateToEraSpacedText(p.Birth);
    case 5: return p.Address;
    case 6: return DateToEraSpacedText(p.NYUSHOBI_YMD);
    case 7: return RihaTypeNames.at(p.RihaType);
    case 8: return p.TavelundUserNo >= 1 ? QString::number(p.TavelundUserNo) : QString();
    default: return {};
    }
}

namespace {

// Header captions; their order must match the cases of userSearchCellText and the widths below.
const char* const kTitles[9] = {"利用者番号", "氏名", "カナ氏名", "性別", "生年月日",
                                "住所",       "入所(開始)日", "形態", "Tavelund番号"};
// Narrow enough for the whole list to lie on a 1024-wide screen; the era
// dates and the titles keep their full width, the address gives way.
const int kColumnWidths[9] = {84, 120, 110, 44, 144, 110, 144, 90, 104};

// autoDefault is off, so no focused button becomes the dialog's default and Enter in an edit does
// not press one; RegistCureNo gets its own Enter handling instead.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// imeOn decides whether the input method may run in the field: off for the two number fields, on
// for the name fields.
QLineEdit* makeEdit(const char* name, bool imeOn, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAttribute(Qt::WA_InputMethodEnabled, imeOn);
    return edit;
}

}  // namespace
}  // namespace lum

namespace {
// The keys that move the grid's current row (or take the one under the caret).
bool isRowKey(QEvent* event) {
    // Casts without checking; the caller checks for KeyRelease first.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
}
}  // namespace

using lum::MsgButton;
using lum::MsgKind;

TUserSearchForm::TUserSearchForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("UserSearchForm"));
    setWindowTitle(QStringLiteral("利用者検索"));
    setFont(lum::uiFont(11));

    RegistCureNo = lum::makeEdit("RegistCureNo", false, this);
    CureNoButton = lum::makeButton(QStringLiteral("CureNoButton"), QStringLiteral("治療番号検索"), this);
    RegistName = lum::makeEdit("RegistName", true, this);
    UserSearchBtn = lum::makeButton(QStringLiteral("UserSearchBtn"), QStringLiteral("氏名検索"), this);
    RegistKanaName = lum::makeEdit("RegistKanaName", true, this);
    KanaSearchBtn = lum::makeButton(QStringLiteral("KanaSearchBtn"), QStringLiteral("カナ氏名検索"), this);
    RegistTavelund = lum::makeEdit("RegistTavelund", false, this);
    TavelundBtn = lum::makeButton(QStringLiteral("TavelundBtn"), QStringLiteral("Tavelund番号検索"), this);
    ClearBtn = lum::makeButton(QStringLiteral("ClearBtn"), QStringLiteral("クリア"), this);
    lum::bindKanaField(RegistKanaName);
    new lum::NameReadingBinding(RegistName, RegistKanaName);
    // Releasing Enter in the cure-number field runs the same search as its button.
    lum::onEnterReleased(RegistCureNo, [this] { CureNoSearch(); });

    auto* search = new QGridLayout;
    search->setHorizontalSpacing(10);
    search->setVerticalSpacing(6);
    // Each entry fills one layout row: caption in column 0, fixed-width edit in column 1, search
    // button in column 2. クリア sits in column 3 of the first row, and column 4 stretches to keep
    // everything to the left.
    const std::pair<const char*, std::pair<QLineEdit*, QPushButton*>> lines[] = {
        {"治療番号", {RegistCureNo, CureNoButton}},
        {"氏名", {RegistName, UserSearchBtn}},
        {"氏名カナ", {RegistKanaName, KanaSearchBtn}},
        {"Tavelund利用者番号", {RegistTavelund, TavelundBtn}},
    };
    int line = 0;
    for (const auto& [caption, controls] : lines) {
        search->addWidget(new QLabel(QString::fromUtf8(caption), this), line, 0);
        controls.first->setFixedWidth(220);
        search->addWidget(controls.first, line, 1);
        controls.second->setMinimumWidth(150);
        search->addWidget(controls.second, line, 2);
        ++line;
    }
    search->addWidget(ClearBtn, 0, 3);
    search->setColumnStretch(4, 1);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->setSpacing(4);
    // The index of each button is the kana row handed to KanaRowSearch and the slot it takes in
    // KanaRowButtons.
    for (int row = 0; row < lum::KanaRowCount; ++row) {
        QPushButton* button =
            lum::makeButton(lum::kanaRowButtonName(row), lum::kanaRowCaption(row), this);
        button->setFixedSize(44, 34);
        connect(button, &QPushButton::clicked, this, [this, row] { KanaRowSearch(row); });
        rowButtons->addWidget(button);
        KanaRowButtons[row] = button;
    }
    AllDisplay = lum::makeButton(QStringLiteral("AllDisplay"), QStringLiteral("全て表示"), this);
    AllDisplay->setMinimumSize(110, 34);
    rowButtons->addSpacing(12);
    rowButtons->addWidget(AllDisplay);
    rowButtons->addStretch();

    // Starts with no rows and the nine columns of kTitles and kColumnWidths.
    DBGrid1 = new QTableWidget(0, 9, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    QStringList titles;
    for (const char* t : lum::kTitles) titles << QString::fromUtf8(t);
    DBGrid1->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < 9; ++c) DBGrid1->setColumnWidth(c, lum::kColumnWidths[c]);
    DBGrid1->verticalHeader()->setVisible(false);
    // Whole single rows are selected and no cell is editable; the grid only shows results.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    int columns = 0;
    for (int w : lum::kColumnWidths) columns += w;
    // The column widths add up to 84+120+110+44+144+110+144+90+104 = 950; the minimum adds the
    // vertical scroll bar and the frame on both sides, so no horizontal scrolling is needed.
    DBGrid1->setMinimumSize(columns + DBGrid1->verticalScrollBar()->sizeHint().width() + 2 * DBGrid1->frameWidth(), 360);
    // Mouse releases reach the viewport, while key releases reach the grid itself, so both are
    // watched.
    DBGrid1->viewport()->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    // Tab leaves the grid for 確定 and 戻る; the arrows move within it.
    DBGrid1->setTabKeyNavigation(false);
    // A header click asks the store for a freshly sorted list rather than sorting the rows already
    // shown.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TUserSearchForm::SortBy);

    DecideButton = lum::makeButton(QStringLiteral("DecideButton"), QStringLiteral("確定"), this);
    ReturnBtn = lum::makeButton(QStringLiteral("ReturnBtn"), QStringLiteral("戻る"), this);
    for (QPushButton* b : {DecideButton, ReturnBtn}) b->setMinimumSize(120, 34);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(DecideButton);
    bottom->addWidget(ReturnBtn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addLayout(search);
    layout->addLayout(rowButtons);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);

    connect(CureNoButton, &QPushButton::clicked, this, &TUserSearchForm::CureNoSearch);
    connect(UserSearchBtn, &QPushButton::clicked, this, &TUserSearchForm::NameSearch);
    connect(KanaSearchBtn, &QPushButton::clicked, this, &TUserSearchForm::KanaSearch);
    connect(TavelundBtn, &QPushButton::clicked, this, &TUserSearchForm::TavelundSearch);
    connect(AllDisplay, &QPushButton::clicked, this, [this] { Show([](lum::PersonStore& s) { return s.all(); }); });
    connect(ClearBtn, &QPushButton::clicked, this, &TUserSearchForm::ClearInput);
    connect(DecideButton, &QPushButton::clicked, this, &TUserSearchForm::Decide);
    connect(ReturnBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Stays off until a grid row has been taken.
    DecideButton->setEnabled(false);

    // The reading order: the search lines, the kana rows, the list, then 確定 and 戻る.
    QList<QWidget*> chain = {RegistCureNo,   CureNoButton,   RegistName, UserSearchBtn, RegistKanaName,
                             KanaSearchBtn, RegistTavelund, TavelundBtn, ClearBtn};
    for (QPushButton* button : KanaRowButtons) chain << button;
    chain << AllDisplay << DBGrid1 << DecideButton << ReturnBtn;
    lum::setTabChain(chain);
}

void TUserSearchForm::showEvent(QShowEvent* event) {
    // Clears before the base show, so every opening starts empty; centring comes after it, once
    // the dialog has its size.
    ClearInput();
    QDialog::showEvent(event);
    lum::centreOnOwner(*this);
}

void TUserSearchForm::hideEvent(QHideEvent* event) {
    // Empties rows_ and the grid, so nothing of the last search remains while the dialog is
    // hidden.
    ShowRows({});
    QDialog::hideEvent(event);
}

void TUserSearchForm::ClearInput() {
    for (QLineEdit* edit : {RegistCureNo, RegistName, RegistKanaName, RegistTavelund}) edit->clear();
    ShowRows({});
    DecideButton->setEnabled(false);
}

// Always returns the base result, so the grid still receives every event it watches. A key release
// follows the press that already moved the row, so it can be handled at once.
bool TUserSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // After the grid has moved its current row to the click.
        QMetaObject::invokeMethod(this, &TUserSearchForm::GridMouseUp, Qt::QueuedConnection);
    } else if (watched == DBGrid1 && event->type() == QEvent::KeyRelease && isRowKey(event)) {
        // A row chosen with the keys counts as a click on it.
        GridMouseUp();
    }
    return QDialog::eventFilter(watched, event);
}

namespace {
// An empty message means the input passed. Otherwise the message is shown, focus returns to the
// offending edit, and the search is stopped.
bool check(const QString& message, QLineEdit* edit, QWidget* parent) {
    if (message.isEmpty()) return true;
    lum::message(MsgKind::Information, message, MsgButton::Ok, parent);
    edit->setFocus();
    return false;
}
}  // namespace

bool TUserSearchForm::CheckCureNoInput() { return check(lum::checkNumberInput(RegistCureNo->text()), RegistCureNo, this); }
bool TUserSearchForm::CheckNameInput() { return check(lum::checkNameInput(RegistName->text()), RegistName, this); }
bool TUserSearchForm::CheckKanaInput() { return check(lum::checkKanaInput(RegistKanaName->text()), RegistKanaName, this); }
bool TUserSearchForm::CheckTavelundNoInput() {
    return check(lum::checkNumberInput(RegistTavelund->text()), RegistTavelund, this);
}

// Every listing passes through here. 確定 goes off first because the list is about to change. A new
// PersonStore is opened for each query. Only DbError is caught: the list is emptied and an error
// with an Abort button is shown; any other exception passes to the caller.
template <typename Search>
void TUserSearchForm::Show(Search&& search) {
    DecideButton->setEnabled(false);
    std::vector<TPerson> rows;
    try {
        lum::PersonStore store(lum::requireFacilityDatabase());
        rows = search(store);
    } catch (const lum::db::DbError& e) {
        // A failed search must not look like "no such client".
        ShowRows({});
        lum::message(MsgKind::Error, lum::db::failureMessage(QStringLiteral("SystemError : DB Queryerror "), e),
                     MsgButton::Abort, this);
        return;
    }
    ShowRows(std::move(rows));
}

void TUserSearchForm::CureNoSearch() {
    DecideButton->setEnabled(false);
    if (!CheckCureNoInput()) return;
    // Only a number is searched for; any other text lists nothing.
    const std::optional<int> number = lum::parseWholeNumber(RegistCureNo->text());
    if (!number) {
        ShowRows({});
        return;
    }
    Show([n = *number](lum::PersonStore& s) { return s.byCureNo(n); });
}

void TUserSearchForm::NameSearch() {
    DecideButton->setEnabled(false);
    if (!CheckNameInput()) return;
    // The text is captured by value when the button is pressed; the store matches it as a prefix.
    Show([t = RegistName->text()](lum::PersonStore& s) { return s.byNamePrefix(t); });
}

void TUserSearchForm::KanaSearch() {
    DecideButton->setEnabled(false);
    if (!CheckKanaInput()) return;
    Show([t = RegistKanaName->text()](lum::PersonStore& s) { return s.byKanaPrefix(t); });
}

void TUserSearchForm::TavelundSearch() {
    DecideButton->setEnabled(false);
    if (!CheckTavelundNoInput()) return;
    Show([t = RegistTavelund->text()](lum::PersonStore& s) { return s.byTavelundPrefix(t); });
}

// Takes no input check; row comes from the button's index.
void TUserSearchForm::KanaRowSearch(int row) {
    Show([row](lum::PersonStore& s) { return s.byKanaRow(row); });
}

// Each column keeps its own direction flag, used and then flipped. If column 2's flag is true, the
// store sorts ascending and the flag becomes false, so the next click on column 2 sorts
// descending. Columns outside the flag array are ignored.
void TUserSearchForm::SortBy(int column) {
    if (column < 0 || column >= int(SortAscending.size())) return;
    const bool ascending = SortAscending[column];
    SortAscending[column] = !ascending;
    Show([column, ascending](lum::PersonStore& s) { return s.sortedBy(column, ascending); });
}

// Takes the vector by value and moves it into rows_, so grid row r always shows rows_[r]. The
// current cell is cleared at the end, so no row counts as chosen until the user picks one.
void TUserSearchForm::ShowRows(std::vector<TPerson> rows) {
    rows_ = std::move(rows);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        for (int c = 0; c < 9; ++c) {
            auto* item = new QTableWidgetItem(lum::userSearchCellText(rows_[r], c));
            // The two number columns are right-aligned.
            if (c == 0 || c == 8) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The address column is narrow enough for a 1024-wide screen:
            // the whole address shows when the pointer rests on it.
            if (c == 5) item->setToolTip(item->text());
            DBGrid1->setItem(r, c, item);
        }
    }
    DBGrid1->setCurrentCell(-1, -1);
}

void TUserSearchForm::GridMouseUp() {
    // 確定 goes off before the check, so a click below the last row leaves it disabled.
    DecideButton->setEnabled(false);
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(rows_.size())) return;
    TakeGridRow();
    DecideButton->setEnabled(true);
}

// Fills the four edits from the current row; the Tavelund edit stays empty when the number is
// below 1, as in the grid.
void TUserSearchForm::TakeGridRow() {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(rows_.size())) return;
    const TPerson& p = rows_[row];
    RegistCureNo->setText(lum::userSearchCellText(p, 0));
    RegistName->setText(p.Name);
    RegistKanaName->setText(p.Kana);
    RegistTavelund->setText(lum::userSearchCellText(p, 8));
}

void TUserSearchForm::Decide() {
    // The row is checked again, since the grid's current row can change between enabling the
    // button and pressing it.
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(rows_.size())) return;
    // The weekly requests are not part of the search; they keep their values.
    TPerson chosen = rows_[row];
    chosen.Reserve = Person.Reserve;
    chosen.Funn = Person.Funn;
    // The caller reads Person after accept returns.
    Person = chosen;
    accept();
}
