/*
 * Provides the dialog that asks for a cure number and picks one stored document of a given kind,
 * plus one global dialog pointer per kind handed out by openDialogFor. The user types or searches
 * a number and confirms; a single match is taken at once, while several are listed in a grid to
 * choose from. The chosen key is left in CureNo, KeyDay and PlanNo or PractNo for the caller once
 * the dialog is accepted. Each showing resets these fields and collapses the dialog to its short
 * form, and Enter is routed through the event filter so it confirms or decides rather than
 * pressing a button.
 */
#include "plans/open_document_dialog.h"

#include "clients/user_search_form.h"
#include "common/input_limits.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "widgets/lazy_window.h"
#include "widgets/ui_font.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

TGetCurePlanForm* GetCurePlanForm = nullptr;
TGetPractPlanForm* GetPractPlanForm = nullptr;
TGetUrinPlanForm* GetUrinPlanForm = nullptr;
TGetUrinPractForm* GetUrinPractForm = nullptr;
TGetBeforeConfForm* GetBeforeConfForm = nullptr;
TGetConfForm* GetConfForm = nullptr;
TGetEstimateForm* GetEstimateForm = nullptr;

namespace {

using lum::MsgButton;
using lum::MsgKind;

constexpr int kWidth = 336;

// A day at exactly midnight shows as a date alone, any other time with its clock time; an empty
// day shows nothing.
QString dayText(lum::TDateTime day) {
    if (day.isEmpty()) return {};
    return day.msecsOfDay() == 0 ? day.toDateText() : day.toDateTimeText();
}

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent, QRect at) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    b->setAutoDefault(false);  // Enter in the number runs 確認, never a button
    return b;
}

}  // namespace

TGetDocumentForm::TGetDocumentForm(lum::DocumentId id, QWidget* parent)
    : QDialog(parent), kind_(lum::documentKind(id)) {
    // The object name is the kind's class name without its first character.
    setObjectName(QString::fromLatin1(kind_.dialog.className).mid(1));
    setWindowTitle(kind_.dialog.caption);
    setFont(lum::uiFont(10));
    Label1 = new QLabel(QStringLiteral("治療番号"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 18, 70, 24);
    CureNoEdit = new QLineEdit(this);
    CureNoEdit->setObjectName(QStringLiteral("CureNoEdit"));
    CureNoEdit->setGeometry(88, 16, 140, 28);
    // The input method is off so the number is typed as plain half-width digits, which the number
    // check expects.
    CureNoEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    CureNoEdit->installEventFilter(this);
    SearchButton = makeButton("SearchButton", QStringLiteral("検索"), this, {240, 15, 80, 30});
    ConFirmButton = makeButton("ConFirmButton", QStringLiteral("確認"), this, {16, 58, 92, 32});
    Button4 = makeButton("Button4", QStringLiteral("キャンセル"), this, {122, 58, 92, 32});
    DecideButton = makeButton("DecideButton", QStringLiteral("確定"), this, {228, 58, 92, 32});
    PromptLabel = new QLabel(kind_.dialog.prompt, this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    PromptLabel->setGeometry(16, 104, 300, 22);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    DBGrid1->setGeometry(16, 130, kWidth - 32, TallHeight - 142);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Columns come from the kind's grid description; ConFirmButtonClick fills column 0 with each
    // day and column 1, when there is one, with the end day.
    DBGrid1->setColumnCount(static_cast<int>(kind_.dialog.grid.size()));
    QStringList titles;
    for (const lum::GridColumn& c : kind_.dialog.grid) titles << c.title;
    DBGrid1->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < DBGrid1->columnCount(); ++c) DBGrid1->setColumnWidth(c, 140);

    connect(SearchButton, &QPushButton::clicked, this, &TGetDocumentForm::SearchButtonClick);
    connect(ConFirmButton, &QPushButton::clicked, this, &TGetDocumentForm::ConFirmButtonClick);
    connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
    connect(DecideButton, &QPushButton::clicked, this, &TGetDocumentForm::DecideButtonClick);
    // The key is the current row's, whether it was clicked or reached with the keys.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row) { DecideButton->setEnabled(row >= 0 && row < static_cast<int>(rows_.size())); });
    // A double-click calls DecideButtonClick directly, so that method checks the row itself.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { DecideButtonClick(); });
    ShowShort();
}

void TGetDocumentForm::ShowShort() {
    // The short form shows only the number row and buttons; the list area comes back only when
    // ConFirmButtonClick finds several documents.
    setFixedSize(kWidth, ShortHeight);
    PromptLabel->hide();
    DBGrid1->hide();
}

void TGetDocumentForm::showEvent(QShowEvent* event) {
    // Everything is reset on each showing, so key fields from a previous use stay readable by the
    // caller until the dialog is shown again.
    QDialog::showEvent(event);
    ShowShort();
    rows_.clear();
    DBGrid1->setRowCount(0);
    CureNoEdit->clear();
    CureNoEdit->setFocus();
    ConFirmButton->setEnabled(true);
    DecideButton->setEnabled(false);
    CureNo = PlanNo = PractNo = 0;
    KeyDay = {};
}

bool TGetDocumentForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CureNoEdit || watched == DBGrid1) {
        // Enter runs 確認 in the number and 確定 on a row of the list, on its
        // release (only one pressed there), never a button.
        if (enter_.isRelease(watched, event)) {
            if (watched == CureNoEdit && ConFirmButton->isEnabled()) ConFirmButtonClick();
            if (watched == DBGrid1 && DecideButton->isEnabled()) DecideButtonClick();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The Enter press itself is swallowed so neither the list's own key handling nor a
            // default button acts on it; only the release handled above does.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TGetDocumentForm::SearchButtonClick() {
    TUserSearchForm& search = lum::userSearchForm();
    // Cancelling the user search cancels this dialog too.
    if (lum::runModal(search) == QDialog::Rejected) {
        reject();
        return;
    }
    CureNoEdit->setText(QString::number(search.Person.CureNo));
    // Re-enabled because a confirm that listed several rows leaves it disabled.
    ConFirmButton->setEnabled(true);
    CureNoEdit->setFocus();
}

void TGetDocumentForm::ConFirmButtonClick() {
    // Any list shown by a previous confirm is collapsed before the new number is checked.
    ShowShort();
    const std::optional<int> number = lum::parseWholeNumber(CureNoEdit->text().trimmed());
    auto refuse = [this](const QString& text) {
        lum::message(MsgKind::Information, text, MsgButton::Ok, this);
        CureNoEdit->setFocus();
    };
    // Text that isn't a whole number, and numbers below 1, are refused with the focus kept in the
    // number field.
    if (!number) return refuse(QStringLiteral("数字エラーです。\n半角数字で入力してください。"));
    if (*number < 1) return refuse(QStringLiteral("0 より大きい数字を入力してください。"));
    number_ = *number;
    // With Mode 1 only the number is wanted, so it is accepted without looking up any document.
    if (Mode == 1) {
        CureNo = number_;
        accept();
        return;
    }
    try {
        rows_ = lum::listDocuments(lum::requireFacilityDatabase(), kind_, number_);
    } catch (const lum::db::DbError& e) {
        lum::message(MsgKind::Error, lum::db::failureMessage(kind_.messages.openError, e), MsgButton::Abort, this);
        CureNoEdit->setFocus();
        return;
    }
    if (rows_.empty()) return refuse(kind_.dialog.notFound);
    // A single match needs no choice and is taken at once; with several, e.g. three, the grid gets
    // three rows and the dialog its tall form.
    if (rows_.size() == 1) {
        TakeKey(rows_.front());
        accept();
        return;
    }
    DBGrid1->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(dayText(rows_[r].day)));
        if (DBGrid1->columnCount() > 1) DBGrid1->setItem(r, 1, new QTableWidgetItem(dayText(rows_[r].endDay)));
    }
    // No row is current after filling, so 確定 stays disabled until a row is clicked or reached with
    // the keys.
    DBGrid1->setCurrentCell(-1, -1);
    DBGrid1->clearSelection();
    setFixedSize(kWidth, TallHeight);
    PromptLabel->show();
    DBGrid1->show();
    // Confirming stays off while the list is up; a search or showing the dialog again enables it.
    ConFirmButton->setEnabled(false);
    DecideButton->setEnabled(false);
    DBGrid1->setFocus();
}

void TGetDocumentForm::DecideButtonClick() {
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    TakeKey(rows_[row]);
    accept();
}

void TGetDocumentForm::TakeKey(const lum::DocumentListRow& row) {
    CureNo = number_;
    KeyDay = row.day;
    // Only the kind's own key number is set; the other stays at the 0 that showEvent gave it.
    if (kind_.key == lum::DocumentKey::PlanNo) PlanNo = static_cast<int>(row.number);
    if (kind_.key == lum::DocumentKey::PractNo) PractNo = static_cast<int>(row.number);
}

namespace lum {

TGetDocumentForm& openDialogFor(DocumentId id) {
    switch (id) {
    case DocumentId::CurePlan: return lazyWindow(GetCurePlanForm);
    case DocumentId::PracticePlan: return lazyWindow(GetPractPlanForm);
    case DocumentId::UrinPlan: return lazyWindow(GetUrinPlanForm);
    case DocumentId::UrinPract: return lazyWindow(GetUrinPractForm);
    case DocumentId::BeforeConf: return lazyWindow(GetBeforeConfForm);
    case DocumentId::Conference: return lazyWindow(GetConfForm);
    // Estimate breaks out of the switch to the final return, which also serves any id not named
    // here.
    case DocumentId::Estimate: break;
    }
    return lazyWindow(GetEstimateForm);
}

}  // namespace lum
