/*
 * Runs one kind of stored document in a main window, selected by the id passed to the constructor.
 * The tool buttons and the ファイル menu items call the same New, Open, Save, Print, Delete and Close
 * handlers. The database key on screen is DocCureNo plus StoredDate; a stored date is present only
 * after an open or a save. Changes are counted from DocChanged and from the tracked line edits and
 * memos. Subclasses fill and read the fields through hooks such as ClearDocument, TakeHeader,
 * LoadRecord and CollectRecord. TSheetDocumentForm places a single sheet in a scroll box as the
 * work area.
 */
#include "plans/document_form.h"

#include "app/app_folder.h"

#include "app/main_form.h"
#include "app/registory.h"
#include "clients/person_store.h"
#include "plans/blob_document_road.h"
#include "plans/entry_checks.h"
#include "plans/open_document_dialog.h"
#include "plans/paper_menu_form.h"
#include "plans/sheet_builder.h"
#include "plans/sheet_scroll_box.h"
#include "platform/db/facility_database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/window_layout.h"
#include "widgets/combo_helpers.h"
#include "widgets/key_edit_binding.h"
#include "widgets/phrase_picking.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

using lum::MsgButton;
using lum::MsgKind;

// Shows an error box whose only button is Abort and ignores the answer, so each caller returns
// right after it.
void abortBox(const QString& text, QWidget* parent) { lum::message(MsgKind::Error, text, MsgButton::Abort, parent); }

}  // namespace

// kind_ is set in the initializer list because the caption, the modality and every later handler
// read it.
TDocumentForm::TDocumentForm(lum::DocumentId id, QWidget* parent) : QMainWindow(parent), kind_(lum::documentKind(id)) {
    setWindowTitle(kind_.caption);
    setFont(lum::uiFont(10));
    // Shown from the menu as a modal window: the rest of the application waits.
    if (kind_.shownModally) setWindowModality(Qt::ApplicationModal);
    BuildCommands();
    // The report's dataset ends after a count of one; PrintClick calls SetRecordCounts before each
    // preview.
    frUserDataset1.RangeEnd = lum::reCount;
    frUserDataset1.RangeEndCount = 1;
    // Registered here and removed by Name in the destructor, so Components keeps no pointer to
    // this member after the form is gone.
    Components.addDataSource(&frUserDataset1);
    // Both report callbacks go to virtual hooks that are empty here, so a form that does not
    // override them adds nothing to the printout.
    frReport1.OnGetValue = [this](const QString& name, lum::ExprValue& value) { GetValue(name, value); };
    frReport1.OnEnterRect = [this](QStringList& memo, lum::TfrView* view) { EnterRect(memo, view); };
}

TDocumentForm::~TDocumentForm() { Components.remove(frUserDataset1.Name); }

// Each tool button and its menu item connect to the same slot, so both ways of giving a command
// run the same code.
void TDocumentForm::BuildCommands() {
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, ToolBar);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(84, 32);
        b->setFocusPolicy(Qt::NoFocus);  // cut, copy and paste act on the focused field
        ToolBar->addWidget(b);
        return b;
    };
    NewToolButton = button("NewToolButton", QStringLiteral("新規作成"));
    OpenToolButton = button("OpenToolButton", QStringLiteral("開く"));
    SaveToolButton = button("SaveToolButton", QStringLiteral("保存"));
    PrintToolButton = button("PrintToolButton", QStringLiteral("印刷"));
    ToolBar->addSeparator();
    CloaeToolButton = button("CloaeToolButton", QStringLiteral("閉じる"));

    FileMenu = menuBar()->addMenu(QStringLiteral("ファイル"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    NewMenu = item(FileMenu, "NewMenu", QStringLiteral("新規作成"));
    OpenMenu = item(FileMenu, "OpenMenu", QStringLiteral("開く"));
    SaveMenu = item(FileMenu, "SaveMenu", QStringLiteral("保存"));
    PrintMenu = item(FileMenu, "PrintMenu", QStringLiteral("印刷"));
    DeleteMenu = item(FileMenu, "DeleteMenu", QStringLiteral("消去"));
    FileMenu->addSeparator();
    N9 = item(FileMenu, "N9", QStringLiteral("閉じる"));
    EditMenu = menuBar()->addMenu(QStringLiteral("編集"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    QAction* cut = item(EditMenu, "CutMenu", QStringLiteral("切り取り(&T)"));
    QAction* copy = item(EditMenu, "CopyMenu", QStringLiteral("コピー(&C)"));
    QAction* paste = item(EditMenu, "PasteMenu", QStringLiteral("貼り付け(&P)"));
    cut->setShortcut(QKeySequence::Cut);
    copy->setShortcut(QKeySequence::Copy);
    paste->setShortcut(QKeySequence::Paste);
    connect(cut, &QAction::triggered, this, [] { lum::editFocused(lum::EditAction::Cut); });
    connect(copy, &QAction::triggered, this, [] { lum::editFocused(lum::EditAction::Copy); });
    connect(paste, &QAction::triggered, this, [] { lum::editFocused(lum::EditAction::Paste); });
    // The file menu's items follow the tool buttons when it opens.
    connect(FileMenu, &QMenu::aboutToShow, this, [this] {
        SaveMenu->setEnabled(SaveToolButton->isEnabled());
        PrintMenu->setEnabled(PrintToolButton->isEnabled());
    });

    connect(NewToolButton, &QPushButton::clicked, this, &TDocumentForm::NewClick);
    connect(NewMenu, &QAction::triggered, this, &TDocumentForm::NewClick);
    connect(OpenToolButton, &QPushButton::clicked, this, &TDocumentForm::OpenClick);
    connect(OpenMenu, &QAction::triggered, this, &TDocumentForm::OpenClick);
    connect(SaveToolButton, &QPushButton::clicked, this, &TDocumentForm::SaveClick);
    connect(SaveMenu, &QAction::triggered, this, &TDocumentForm::SaveClick);
    connect(PrintToolButton, &QPushButton::clicked, this, &TDocumentForm::PrintClick);
    connect(PrintMenu, &QAction::triggered, this, &TDocumentForm::PrintClick);
    connect(DeleteMenu, &QAction::triggered, this, &TDocumentForm::DeleteClick);
    connect(CloaeToolButton, &QPushButton::clicked, this, &TDocumentForm::CloseClick);
    connect(N9, &QAction::triggered, this, &TDocumentForm::CloseClick);
}

// An edit counts only if its field was registered in edits_ or memos_, for example through
// BindEraDate; typing into an unregistered field leaves this false.
bool TDocumentForm::IsModified() const {
    if (DocChanged) return true;
    for (const QLineEdit* e : edits_)
        if (e->isModified()) return true;
    for (const QPlainTextEdit* m : memos_)
        if (m->document()->isModified()) return true;
    return false;
}

// Clears all three sources of change together. It runs after a load, a save and an empty screen,
// so IsModified then reports only later typing.
void TDocumentForm::ResetModified() {
    DocChanged = false;
    for (QLineEdit* e : edits_) e->setModified(false);
    for (QPlainTextEdit* m : memos_) m->document()->setModified(false);
}

// Returns true without asking when nothing changed. When something did change, only a No answer
// keeps the document; Ok or any other result lets the caller go on.
bool TDocumentForm::AskDiscard() {
    return !IsModified() || lum::message(MsgKind::Warning, QStringLiteral("データ保存の確認\n破棄して良いですか?"),
                                         MsgButton::No | MsgButton::Ok, this) != MsgButton::No;
}

void TDocumentForm::EnableDocumentCommands(bool on) {
    SaveToolButton->setEnabled(on);
    PrintToolButton->setEnabled(on);
    SaveMenu->setEnabled(on);
    PrintMenu->setEnabled(on);
    EnableDelete(on);
}

// For example, with deleteBeforeStored set, a new unsaved document enables 消去, and DeleteDocument
// then reports notFound.
void TDocumentForm::EnableDelete(bool on) {
    // 消去 acts on a stored document: an opened one, or a new one once saved.
    DeleteMenu->setEnabled(on && (StoredDate.has_value() || kind_.deleteBeforeStored));
}

// A cure number of 0 and no stored date mean no document is loaded. ResetModified runs last, so
// the clearing done by ClearDocument is not counted as an edit.
void TDocumentForm::ShowEmpty() {
    ClearDocument();
    WorkArea()->hide();
    DocCureNo = 0;
    StoredDate.reset();
    EnableDocumentCommands(false);
    ResetModified();
}

void TDocumentForm::ShowDocument() {
    // A new or opened document is shown from its top, on its first page,
    // with the caret in its first field.
    if (auto* pages = qobject_cast<QTabWidget*>(WorkArea())) pages->setCurrentIndex(0);
    for (TSheetScrollBox* box : findChildren<TSheetScrollBox*>()) box->verticalScrollBar()->setValue(0);
    WorkArea()->show();
    EnableDocumentCommands(true);
    // DateField may return null, in which case focus stays where it was.
    if (QWidget* field = DateField()) field->setFocus();
}

// The dialog is shared for this document kind and returned by reference. Mode 1 is New and 2 is
// Open. The dialog is placed 20 px inside the top left of the central widget, in screen
// coordinates, or of the window itself if there is no central widget.
TGetDocumentForm& TDocumentForm::PreparedDialog(int mode) {
    TGetDocumentForm& dialog = lum::openDialogFor(kind_.id);
    dialog.Mode = mode;
    QWidget* area = centralWidget() ? centralWidget() : this;
    dialog.move(area->mapToGlobal(QPoint(20, 20)));
    return dialog;
}

// Every show restores the saved window state, hides the paper menu, refills the lists and starts
// empty with only New and Open usable.
void TDocumentForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (MainForm && MainForm->Registory) lum::applyWindowState(*this, MainForm->Registory->WinState);
    if (PaperMenuForm) PaperMenuForm->hide();
    FillLists();
    ShowEmpty();
    NewToolButton->setEnabled(true);
    OpenToolButton->setEnabled(true);
}

// With formCloseAsks set, the window asks its own warning and No keeps it open. Otherwise the
// close question is asked unless CloseClick has just asked it. The paper menu returns only when
// the close is accepted.
void TDocumentForm::closeEvent(QCloseEvent* event) {
    if (kind_.formCloseAsks && IsModified() &&
        lum::message(MsgKind::Warning, QStringLiteral("データ保存の確認\n終了して良いですか?"),
                     MsgButton::No | MsgButton::Ok, this) == MsgButton::No) {
        event->ignore();
        return;
    }
    // A member whose window asks nothing of its own: every other way of
    // closing asks the close command's question, so no edit is lost unasked.
    const QString& question = kind_.messages.closeQuestion;
    if (!kind_.formCloseAsks && !closeAsked_ && !question.isEmpty() && IsModifiedOnClose() &&
        lum::message(MsgKind::Information, question, MsgButton::Yes | MsgButton::No, this) != MsgButton::Yes) {
        event->ignore();
        return;
    }
    event->accept();
    if (PaperMenuForm) PaperMenuForm->show();
}

// closeAsked_ is set only for the duration of close(), so closeEvent skips a second identical
// question. It is cleared afterwards, so later closes by other means ask again.
void TDocumentForm::CloseClick() {
    // The member's own question first; the window's close asks its own after it.
    const QString& question = kind_.messages.closeQuestion;
    if (!question.isEmpty() && IsModifiedOnClose() &&
        lum::message(MsgKind::Information, question, MsgButton::Yes | MsgButton::No, this) != MsgButton::Yes) {
        return;
    }
    closeAsked_ = true;
    close();
    closeAsked_ = false;
}

// The order is: confirm discard, pick a cure number, then look up the person while the work area
// is hidden. A database error or an unknown number ends on an empty screen.
void TDocumentForm::NewClick() {
    if (!AskDiscard()) return;
    TGetDocumentForm& dialog = PreparedDialog(1);
    // Cancel only ends the command: the document on screen stays as it was.
    if (lum::runModal(dialog) == QDialog::Rejected) return;
    // With newKeepsBody set, the previous document's body stays and only the header is taken from
    // the new person.
    if (!kind_.newKeepsBody) ShowEmpty();
    WorkArea()->hide();
    std::optional<TPerson> person;
    try {
        person = lum::PersonStore(lum::requireFacilityDatabase()).find(dialog.CureNo);
    } catch (const lum::db::DbError& e) {
        abortBox(lum::db::failureMessage(QStringLiteral("*** SystemError : 治療番号の確認に失敗しました。"), e), this);
        ShowEmpty();
        return;
    }
    if (!person) {
        abortBox(QStringLiteral("治療番号の利用者が見つかりません。"), this);
        ShowEmpty();
        return;
    }
    DocCureNo = person->CureNo;
    // A new document has no stored date, so 消去 stays disabled unless deleteBeforeStored is set.
    StoredDate.reset();
    TakeHeader(*person);
    ShowHeader();
    // Without newResetsModified, any modified flags already set, such as those of a kept body,
    // stay on.
    if (kind_.newResetsModified) ResetModified();
    ShowDocument();
}

void TDocumentForm::OpenClick() {
    // Open replaces what is on screen: an edited document is never dropped unasked.
    if (!AskDiscard()) return;
    TGetDocumentForm& dialog = PreparedDialog(2);
    if (lum::runModal(dialog) == QDialog::Rejected) return;
    // Clearing before loading and again after a failure means a partly read record is never left
    // on screen.
    ShowEmpty();
    if (!OpenDocument(dialog)) {
        ShowEmpty();
        return;
    }
    ShowHeader();
    ShowRecord();
    ResetModified();
    ShowDocument();
}

// A PractNo kind is looked up by the dialog's practice number alone; every other kind uses the
// cure number and KeyDay. DocCureNo and StoredDate are set only after LoadRecord succeeds, so a
// failed open keeps ShowEmpty's 0 and empty date.
bool TDocumentForm::OpenDocument(TGetDocumentForm& dialog) {
    lum::db::Database& db = lum::requireFacilityDatabase();
    const std::optional<lum::BlobDocumentStore::Loaded> loaded =
        kind_.key == lum::DocumentKey::PractNo ? lum::openBlobDocumentByNumber(db, kind_, dialog.PractNo, this)
                                               : lum::openBlobDocument(db, kind_, dialog.CureNo, dialog.KeyDay, this);
    if (!loaded) return false;
    if (!LoadRecord(loaded->record, loaded->day)) {
        abortBox(kind_.messages.readError, this);
        return false;
    }
    DocCureNo = loaded->cureNo;
    StoredDate = loaded->day;
    return true;
}

void TDocumentForm::SaveClick() {
    // Save is disabled while it runs so a second press cannot start another store. It is enabled
    // again whether the save succeeds or fails.
    SaveToolButton->setEnabled(false);
    SaveMenu->setEnabled(false);
    if (CollectRecord() && SaveDocument()) {
        ResetModified();
        // Delete becomes possible because SaveDocument has just set StoredDate.
        EnableDelete(true);
    }
    SaveToolButton->setEnabled(true);
    SaveMenu->setEnabled(true);
}

bool TDocumentForm::SaveDocument() {
    // Only the date part of the record date is the key, so two saves on the same day with
    // different times write to the same day's record.
    const lum::TDateTime day = RecordDate().dateOnly();
    if (!lum::saveBlobDocument(lum::requireFacilityDatabase(), kind_, DocCureNo, day, RecordBytes(), this)) {
        return false;
    }
    StoredDate = day;
    return true;
}

void TDocumentForm::DeleteClick() {
    DeleteMenu->setEnabled(false);
    // On success the screen empties; on failure the menu item comes back so the user can try
    // again.
    if (DeleteDocument()) {
        ShowEmpty();
        return;
    }
    DeleteMenu->setEnabled(true);
}

bool TDocumentForm::DeleteDocument() {
    if (!StoredDate) {
        // Nothing stored is on screen: there is nothing to delete.
        abortBox(kind_.messages.notFound, this);
        return false;
    }
    return lum::deleteBlobDocument(lum::requireFacilityDatabase(), kind_, DocCureNo, *StoredDate, this);
}

// Each step can stop the print: collecting the record, the subclass check, and loading the
// template, which is taken from the application folder when TemplateDir is empty.
void TDocumentForm::PrintClick() {
    if (kind_.printCollect != lum::PrintCollect::None && !CollectForPrint()) return;
    if (!BeforePrint()) return;
    const QString dir = TemplateDir.isEmpty() ? lum::applicationFolder() : TemplateDir;
    if (!frReport1.LoadTemplateFromFile(QDir(dir).filePath(kind_.templateName))) return;
    SetRecordCounts();
    frReport1.PrepareAndShow();
}

std::optional<QString> TDocumentForm::RefuseUnprinted(const QString& objectName, const QString& caption,
                                                      const QStringList& printed) {
    const QString path =
        QDir(TemplateDir.isEmpty() ? lum::applicationFolder() : TemplateDir).filePath(kind_.templateName);
    // The parsed template boxes are cached and rebuilt only when the template path changes.
    if (!memoBoxes_ || memoBoxes_->path() != path) memoBoxes_ = std::make_unique<lum::TemplateMemoBoxes>(path);
    const std::optional<lum::memo::Fit> fit = memoBoxes_->fit(objectName, printed);
    // No refusal when the box is unknown or the lines fit whole; otherwise the message names how
    // much of the text fits.
    if (!fit || fit->whole()) return std::nullopt;
    return lum::printedBoxMessage(caption, fit->held);
}

std::optional<QString> TDocumentForm::RefuseUnprinted(const QString& objectName, const QString& caption,
                                                      const QString& text) {
    return RefuseUnprinted(objectName, caption, lum::memo::splitLines(text));
}

// The default hooks leave the value and the memo as the report passed them.
void TDocumentForm::GetValue(const QString&, lum::ExprValue&) {}
void TDocumentForm::EnterRect(QStringList&, lum::TfrView*) {}

const QString TSheetDocumentForm::BlankDate = QStringLiteral("平成  年  月  日");

TSheetDocumentForm::TSheetDocumentForm(lum::DocumentId id, QWidget* parent) : TDocumentForm(id, parent) {
    ScrollBox1 = new TSheetScrollBox(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    setCentralWidget(ScrollBox1);
}

// The hidden CopyMemo exists only when a phrase program is given, and PickPhrases writes through
// it. After setWidget the scroll box holds the sheet.
void TSheetDocumentForm::PlaceSheet(QWidget* sheet, QWidget* dateField, const QString& phraseProgram) {
    firstField_ = dateField;
    phraseProgram_ = phraseProgram;
    if (!phraseProgram.isEmpty()) {
        CopyMemo = lum::sheet::memo(sheet, "CopyMemo", {0, 0, 10, 10});
        CopyMemo->hide();
    }
    ScrollBox1->setWidget(sheet);
}

// CopyMemo is null here when PlaceSheet was given no phrase program.
void TSheetDocumentForm::PickPhrases(int code) { lum::PickPhrasesToClipboard(phraseProgram_, code, CopyMemo); }

void TSheetDocumentForm::PickPhrasesOn(QPlainTextEdit* memo, int code) {
    // The code is captured by value, so each field keeps the phrase code it was bound with.
    lum::onDoubleClick(memo, [this, code] { PickPhrases(code); });
}

void TSheetDocumentForm::PickPhrasesOn(QLineEdit* edit, int code) {
    lum::onDoubleClick(edit, [this, code] { PickPhrases(code); });
}

lum::KeyEditBinding* TSheetDocumentForm::BindEraDate(QLineEdit* edit) {
    // The field is registered for change tracking before the key binding is attached, so typing in
    // it counts toward IsModified.
    trackEdit(edit);
    return lum::KeyEditBinding::bindEraDate(edit);
}

// Always returns false, so a check can end with return refuse(text, field) and leave the caret on
// the field at fault.
bool TSheetDocumentForm::refuse(const QString& text, QWidget* focus) {
    lum::message(MsgKind::Information, text, MsgButton::Ok, this);
    if (focus) focus->setFocus();
    return false;
}

// The scroll box is the whole work area, so ShowEmpty hides the entire sheet; it is not a
// QTabWidget, so ShowDocument skips the page reset.
QWidget* TSheetDocumentForm::WorkArea() const { return ScrollBox1; }
