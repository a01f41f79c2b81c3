/*
 * Presents a modal picker over the client table of another system, in two variants that differ
 * only in link mode, title, failure text and the number field's input method. Showing the dialog
 * clears the inputs and reads the whole table once through the main module's link into all_. Each
 * search (by number, name or kana, kana row, or all) filters all_ into shown_, which ShowRows puts
 * in the grid. Picking a row by click or keyboard copies it into PickedClient and the detail
 * labels and enables 確定, and typing in a search field drops the pick again. Hiding drops the rows
 * but keeps PickedClient for the caller to read.
 */
#include "clients/linked_user_form.h"

#include "app/link_connection.h"
#include "app/main_module.h"
#include "clients/client_input_rules.h"
#include "clients/kana_rows.h"
#include "clients/linked_client_source.h"
#include "platform/ui/dialogs.h"
#include "widgets/kana_input.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

// Each variant is created on first use by its accessor below and reset to null when it is
// destroyed, so the next call builds a fresh one.
TTavelundUserForm* TavelundUserForm = nullptr;
TAccessUserForm* AccessUserForm = nullptr;

namespace lum {

TTavelundUserForm& tavelundUserForm() {
    if (!TavelundUserForm) {
        TavelundUserForm = new TTavelundUserForm;
        QObject::connect(TavelundUserForm, &QObject::destroyed, [] { TavelundUserForm = nullptr; });
    }
    return *TavelundUserForm;
}

TAccessUserForm& accessUserForm() {
    if (!AccessUserForm) {
        AccessUserForm = new TAccessUserForm;
        QObject::connect(AccessUserForm, &QObject::destroyed, [] { AccessUserForm = nullptr; });
    }
    return *AccessUserForm;
}

// Maps a stored link mode to its picker; any other mode gives null, which callers must check
// before use.
TLinkedUserForm* linkedUserForm(int mode) {
    if (mode == TavelundLink) return &tavelundUserForm();
    if (mode == AccessLink) return &accessUserForm();
    return nullptr;
}

}  // namespace lum

namespace {

using lum::MsgButton;
using lum::MsgKind;

// Object names and captions of the kana row buttons, indexed by the row number that the
// constructor hands to KanaRowSearch.
const char* const kRowButtonNames[10] = {"AButton", "KButton", "SButton", "TButton", "NButton",
                                         "HButton", "MButton", "YButton", "RButton", "WButton"};
const char* const kRowCaptions[10] = {"あ", "か", "さ", "た", "な", "は", "ま", "や", "ら", "わ"};

// Grid columns: six shown, then the five the window keeps for the details.
enum GridColumn { ColSid, ColJname, ColKname, ColSex, ColBirth, ColChiku, ColMati, ColAdd, ColTel, ColFax, ColMail,
                  GridColumns };
// Widths of the six visible columns, ColSid to ColChiku, in order.
const int kColumnWidths[6] = {90, 190, 210, 60, 170, 90};

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Auto-default off: in a dialog, an auto-default button that has the focus becomes the one
    // Enter presses.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeEdit(const char* name, QWidget* parent, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(width);
    return edit;
}

// The input method on (hiragana first), closed (on, Latin first) or off.
enum class Ime { On, Closed, Off };
// WA_InputMethodEnabled decides whether the input method serves the edit at all, and the Latin
// hint is what separates closed from on.
void setIme(QLineEdit* edit, Ime mode) {
    edit->setAttribute(Qt::WA_InputMethodEnabled, mode != Ime::Off);
    edit->setInputMethodHints(mode == Ime::Closed ? Qt::ImhPreferLatin : Qt::ImhNone);
}

// A read-only detail field: framed, with text the mouse can select for copying but not edit.
QLabel* valueLabel(const char* name, QWidget* parent, int width) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(width);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The wait cursor while the other system is asked: a login may take up to its timeout.
class WaitCursor {
public:
    // The override cursor is restored when the object leaves scope, including when an exception
    // passes through.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Failure text for a reload started by a search, as opposed to the variant's own text, which is
// used when the dialog is shown.
const QString kSystemError = QStringLiteral("System Error");

}  // namespace

// Tavelund variant: the last Variant member is false, so the number field gets no input method.
TTavelundUserForm::TTavelundUserForm(QWidget* parent)
    : TLinkedUserForm({lum::TavelundLink, "TavelundUserForm", QStringLiteral("Tavelundシステム　利用者選択"),
                       QStringLiteral("System Error\nTavelundの使用設定を確認してください。\nシステムを終了します。"),
                       false},
                      parent) {
    // 氏名 hiragana, カナ closed (typed kana still become half-width), the number without input method.
    setIme(RegistKanaName, Ime::Closed);
}

// Access variant: the true flag leaves the number field's input method closed instead of off.
TAccessUserForm::TAccessUserForm(QWidget* parent)
    : TLinkedUserForm({lum::AccessLink, "AccessUserForm", QStringLiteral("ACCESS　利用者選択"),
                       QStringLiteral("System Error\nAccessの使用設定を確認してください。\nシステムを終了します。"),
                       true},
                      parent) {}

TLinkedUserForm::TLinkedUserForm(const Variant& variant, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), variant_(variant) {
    setObjectName(QString::fromLatin1(variant.objectName));
    setWindowTitle(QStringLiteral("リハビリ治療計画"));
    setFont(lum::uiFont(11));

    TitleLabel = new QLabel(variant.title, this);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setFont(lum::uiFont(15, QFont::Bold));

    UserNo = makeEdit("UserNo", this, 140);
    setIme(UserNo, variant.numberImeOn ? Ime::Closed : Ime::Off);
    NoSearchBtn = makeButton("NoSearchBtn", QStringLiteral("No検索"), this);
    RegistName = makeEdit("RegistName", this, 220);
    setIme(RegistName, Ime::On);
    RegistKanaName = makeEdit("RegistKanaName", this, 220);
    setIme(RegistKanaName, Ime::On);
    // The kana edit gets the kana input handling and follows the reading of the name; no pointer
    // to the binding object is kept here.
    lum::bindKanaField(RegistKanaName);
    new lum::NameReadingBinding(RegistName, RegistKanaName);
    UserSearchBtn = makeButton("UserSearchBtn", QStringLiteral("氏名検索"), this);
    for (QPushButton* b : {NoSearchBtn, UserSearchBtn}) b->setMinimumSize(110, 30);

    auto* search = new QGridLayout;
    search->setHorizontalSpacing(10);
    search->setVerticalSpacing(6);
    search->addWidget(new QLabel(QStringLiteral("Tavelund利用者番号"), this), 0, 0);
    search->addWidget(UserNo, 0, 1);
    search->addWidget(NoSearchBtn, 0, 2);
    search->addWidget(new QLabel(QStringLiteral("氏　名"), this), 1, 0);
    search->addWidget(RegistName, 1, 1);
    search->addWidget(new QLabel(QStringLiteral("カナ氏名"), this), 1, 3);
    search->addWidget(RegistKanaName, 1, 4);
    search->addWidget(UserSearchBtn, 1, 5);
    search->setColumnStretch(6, 1);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->setSpacing(4);
    // Each lambda captures its row by value, so every button searches its own row; for example,
    // the third button (さ) calls KanaRowSearch(2).
    for (int row = 0; row < lum::KanaRowCount; ++row) {
        QPushButton* button = makeButton(kRowButtonNames[row], QString::fromUtf8(kRowCaptions[row]), this);
        button->setFixedSize(44, 32);
        connect(button, &QPushButton::clicked, this, [this, row] { KanaRowSearch(row); });
        rowButtons->addWidget(button);
        KanaRowButtons[row] = button;
    }
    AllButton = makeButton("AllButton", QStringLiteral("全て表示"), this);
    AllButton->setMinimumSize(110, 32);
    rowButtons->addSpacing(12);
    rowButtons->addWidget(AllButton);
    rowButtons->addStretch();

    // All eleven columns are created so that each row's items hold the whole client, but only the
    // six sized below are visible.
    DBGrid1 = new QTableWidget(0, GridColumns, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->horizontalHeader()->setVisible(false);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false);
    for (int c = 0; c < 6; ++c) DBGrid1->setColumnWidth(c, kColumnWidths[c]);
    // Hides ColMati to ColMail. ShowPickedClient reads the details from shown_, not from these
    // hidden cells.
    for (int c = ColMati; c < GridColumns; ++c) DBGrid1->setColumnHidden(c, true);
    DBGrid1->setMinimumSize(840, 320);
    // Clicks are watched on the viewport, because mouse events arrive there and not on the table
    // widget itself.
    DBGrid1->viewport()->installEventFilter(this);
    // A row reached with the keyboard is picked as a click picks it.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
        // filling_ is set while ShowRows rebuilds the grid; the current-cell changes that the
        // rebuild causes must not count as a pick.
        if (!filling_) ShowPickedClient();
    });

    SexLabel = valueLabel("SexLabel", this, 80);
    BirthLabel = valueLabel("BirthLabel", this, 180);
    MailLabel = valueLabel("MailLabel", this, 110);
    ChikuLabel = valueLabel("ChikuLabel", this, 80);
    TownLabel = valueLabel("TownLabel", this, 80);
    JhushoLabel = new QLabel(QStringLiteral("住所"), this);
    JhushoLabel->setObjectName(QStringLiteral("JhushoLabel"));
    ADDLabel = valueLabel("ADDLabel", this, 500);
    TelLabel = valueLabel("TelLabel", this, 160);
    FaxLabel = valueLabel("FaxLabel", this, 160);
    auto* details = new QGridLayout;
    details->setHorizontalSpacing(10);
    details->setVerticalSpacing(6);
    // Places a caption at (row, column) and its value label one column to the right, spanning span
    // columns.
    auto detail = [&](const char* caption, QLabel* value, int row, int column, int span = 1) {
        details->addWidget(new QLabel(QString::fromUtf8(caption), this), row, column);
        details->addWidget(value, row, column + 1, 1, span);
    };
    detail("性別", SexLabel, 0, 0);
    detail("生年月日", BirthLabel, 0, 2);
    detail("郵便番号", MailLabel, 0, 4);
    detail("地区コード", ChikuLabel, 1, 0);
    detail("町コード", TownLabel, 1, 2);
    details->addWidget(JhushoLabel, 2, 0);
    details->addWidget(ADDLabel, 2, 1, 1, 5);
    detail("電話番番号", TelLabel, 3, 0, 1);
    detail("ファクス", FaxLabel, 3, 2, 1);
    details->setColumnStretch(6, 1);

    ReturnBtn = makeButton("ReturnBtn", QStringLiteral("確定"), this);
    Button1 = makeButton("Button1", QStringLiteral("キャンセル"), this);
    for (QPushButton* b : {ReturnBtn, Button1}) b->setMinimumSize(120, 34);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ReturnBtn);
    bottom->addWidget(Button1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(TitleLabel);
    layout->addLayout(search);
    layout->addLayout(rowButtons);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(details);
    layout->addLayout(bottom);

    connect(NoSearchBtn, &QPushButton::clicked, this, &TLinkedUserForm::NoSearch);
    connect(UserSearchBtn, &QPushButton::clicked, this, &TLinkedUserForm::NameSearch);
    connect(AllButton, &QPushButton::clicked, this, &TLinkedUserForm::ShowAll);
    // 確定 accepts only when a client is picked; without one the click does nothing.
    connect(ReturnBtn, &QPushButton::clicked, this, [this] {
        if (PickedClient) accept();
    });
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    // What is typed is a search, no longer the picked client.
    for (QLineEdit* edit : {UserNo, RegistName, RegistKanaName}) {
        // textEdited fires only for user typing, so ShowPickedClient's setText calls do not clear
        // the pick they have just made.
        connect(edit, &QLineEdit::textEdited, this, &TLinkedUserForm::ClearPick);
    }

    // Creation.
    UserSearchBtn->setEnabled(true);
    // showEvent disables 確定 again through ClearInput and ClearPick before the user can press it.
    ReturnBtn->setEnabled(true);
    SearchNo = 0;
}

// Every show starts blank: the inputs and the pick are cleared, both search buttons are enabled,
// old rows are dropped and the table is read afresh with the variant's failure text.
void TLinkedUserForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lum::centreOnOwner(*this);
    ClearInput();
    UserSearchBtn->setEnabled(true);
    NoSearchBtn->setEnabled(true);
    CloseQuery();
    // A failed read leaves the dialog open and empty; a later search retries through EnsureLoaded.
    Load(variant_.loadFailed);
    UserNo->setFocus();
}

void TLinkedUserForm::hideEvent(QHideEvent* event) {
    // The pick stays for the caller to read; the rows go.
    CloseQuery();
    QDialog::hideEvent(event);
}

// clear() emits no textEdited, so ClearPick has to be called here explicitly.
void TLinkedUserForm::ClearInput() {
    for (QLineEdit* edit : {UserNo, RegistName, RegistKanaName}) edit->clear();
    ClearPick();
}

// Undoes everything a pick filled in (PickedClient, the sex index, the birth date and the eight
// detail labels) and disables 確定.
void TLinkedUserForm::ClearPick() {
    PickedClient.reset();
    SexIndex = -1;
    PickedBirth = lum::TDateTime();
    for (QLabel* label : {SexLabel, BirthLabel, MailLabel, ChikuLabel, ADDLabel, TelLabel, FaxLabel, TownLabel}) {
        label->clear();
    }
    ReturnBtn->setEnabled(false);
}

// Marks the table as unread and empties all_, shown_ and the grid, so the next show or search
// reads it again.
void TLinkedUserForm::CloseQuery() {
    loaded_ = false;
    all_.clear();
    ShowRows({});
}

// Reads the whole client table over the link for variant_.mode. It returns true only when all_
// holds the rows; otherwise it empties the dialog and shows the given failure text.
bool TLinkedUserForm::Load(const QString& failure) {
    QString why;
    std::vector<lum::LinkedClient> rows;
    {
        // The inner scope ends the wait cursor before any message box can appear.
        WaitCursor wait;
        if (!MainModule) {
            why = QStringLiteral("no data module");
        } else {
            // An empty result means the link is open or could be opened; otherwise it holds the
            // reason.
            why = MainModule->EnsureLink(variant_.mode);
            if (why.isEmpty()) {
                try {
                    rows = lum::LinkedClientSource::read(*MainModule->Link(variant_.mode));
                } catch (const lum::LinkReadError& e) {
                    why = e.why();
                    // The next try opens the link again from the settings.
                    MainModule->CloseLink(variant_.mode);
                }
            }
        }
    }
    if (!why.isEmpty()) {
        // The reason goes only to the log, and the user sees the variant's text or the system
        // error text.
        qWarning("kgkihn1d not read (link %d): %s", variant_.mode, qPrintable(why));
        CloseQuery();
        ClearPick();
        lum::message(MsgKind::Error, failure, MsgButton::Yes, this);
        return false;
    }
    // all_ keeps every row, and ShowRows gets its own copy as shown_.
    all_ = std::move(rows);
    loaded_ = true;
    ShowRows(all_);
    return true;
}

// Short-circuits, so the table is read at most once per show unless a read fails.
bool TLinkedUserForm::EnsureLoaded() { return loaded_ || Load(kSystemError); }

// Takes the rows by value and keeps them as shown_, so grid row r always matches shown_[r], which
// ShowPickedClient relies on.
void TLinkedUserForm::ShowRows(std::vector<lum::LinkedClient> rows) {
    filling_ = true;
    shown_ = std::move(rows);
    DBGrid1->clearContents();
    DBGrid1->setRowCount(int(shown_.size()));
    for (int r = 0; r < int(shown_.size()); ++r) {
        const lum::LinkedClient& c = shown_[r];
        // One text per GridColumn in enum order; a client without a Sid shows an empty cell.
        const QString texts[GridColumns] = {
            c.Sid ? QString::number(*c.Sid) : QString(), c.Jname, c.Kname, lum::linkedSexText(c),
            lum::linkedBirthText(c), c.ChikuCode, c.MatiCode, c.Add, c.Tel, c.Fax, c.Mail};
        for (int col = 0; col < GridColumns; ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            // Numbers are right-aligned and text left-aligned, all vertically centred.
            item->setTextAlignment((col == ColSid ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            DBGrid1->setItem(r, col, item);
        }
    }
    // After filling there is no current row, so nothing counts as picked until the user chooses a
    // row.
    DBGrid1->setCurrentCell(-1, -1);
    filling_ = false;
}

namespace {
// For a non-empty check message it shows the message, returns the focus to the edit and returns
// true so the caller stops; an empty message lets the search go on.
bool refuse(const QString& message, QLineEdit* edit, QWidget* parent) {
    if (message.isEmpty()) return false;
    lum::message(MsgKind::Information, message, MsgButton::Ok, parent);
    edit->setFocus();
    return true;
}
}  // namespace

// Both name inputs must pass their checks before anything is cleared or read, and the filter takes
// the name and kana as typed.
void TLinkedUserForm::NameSearch() {
    if (refuse(lum::checkNameInput(RegistName->text()), RegistName, this)) return;
    if (refuse(lum::checkKanaInput(RegistKanaName->text()), RegistKanaName, this)) return;
    ClearPick();
    if (!EnsureLoaded()) return;
    ShowRows(lum::filterByNameOrKana(all_, RegistName->text(), RegistKanaName->text()));
}

// The number must pass the check first; SearchNo keeps it, and the rows are filtered to those with
// that Sid.
void TLinkedUserForm::NoSearch() {
    const lum::LinkedNumberInput input = lum::checkLinkedNumberInput(UserNo->text());
    if (refuse(input.message, UserNo, this)) return;
    SearchNo = input.number;
    ClearPick();
    if (!EnsureLoaded()) return;
    ShowRows(lum::filterBySid(all_, SearchNo));
}

// row is the kana row index of the button that was pressed.
void TLinkedUserForm::KanaRowSearch(int row) {
    ClearPick();
    if (!EnsureLoaded()) return;
    ShowRows(lum::filterByKanaRow(all_, row));
}

void TLinkedUserForm::ShowAll() {
    ClearPick();
    if (!EnsureLoaded()) return;
    ShowRows(all_);
}

// A click on a row that is already current emits no currentCellChanged, so every mouse release
// asks for a pick explicitly.
bool TLinkedUserForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // After the grid has moved its current row to the click.
        QMetaObject::invokeMethod(this, &TLinkedUserForm::ShowPickedClient, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the current grid row into PickedClient, the search edits and the detail labels, then
// enables 確定. With no table loaded, no current row or an index outside shown_, it clears the pick
// instead.
void TLinkedUserForm::ShowPickedClient() {
    const int row = DBGrid1->currentRow();
    if (!loaded_ || row < 0 || row >= int(shown_.size())) {
        ClearPick();
        return;
    }
    const lum::LinkedClient& c = shown_[row];
    PickedClient = c;
    UserNo->setText(c.Sid ? QString::number(*c.Sid) : QString());
    RegistName->setText(c.Jname);
    RegistKanaName->setText(c.Kname);
    SexIndex = lum::linkedSexIndex(c);
    SexLabel->setText(lum::linkedSexText(c));
    PickedBirth = c.Birth;
    BirthLabel->setText(lum::linkedBirthText(c));
    ChikuLabel->setText(c.ChikuCode);
    TownLabel->setText(c.MatiCode);
    ADDLabel->setText(c.Add);
    TelLabel->setText(c.Tel);
    FaxLabel->setText(c.Fax);
    MailLabel->setText(c.Mail);
    ReturnBtn->setEnabled(true);
}
