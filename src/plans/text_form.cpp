/*
 * Provides a fixed-size modal dialog for entering a single line of text in an editable combo box,
 * offered from a saved comment list chosen by ProgramName and CommentCode. The list is reloaded
 * every time the dialog is shown, so ProgramName and CommentCode must be set before it shows.
 * Double-clicking the box opens the comment-list editor; when that editor reports a change, the
 * list refills and the text being typed is kept. Decide accepts the dialog and Cancel rejects it.
 */
#include "plans/text_form.h"

#include "platform/ui/dialogs.h"
#include "widgets/combo_helpers.h"
#include "widgets/comment_form.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TTextForm* TextForm = nullptr;

namespace lum {
// The form is built only on first use. The destroyed connection resets the global, so a later call
// builds a fresh form instead of returning a dangling one.
TTextForm& textForm() {
    if (!TextForm) {
        TextForm = new TTextForm;
        QObject::connect(TextForm, &QObject::destroyed, [] { TextForm = nullptr; });
    }
    return *TextForm;
}
}  // namespace lum

namespace {
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setMinimumSize(96, 32);
    return b;
}
}  // namespace

TTextForm::TTextForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("TextForm"));
    setWindowTitle(QStringLiteral("記入"));
    setFont(lum::uiFont(11));
    TextBox = new QComboBox(this);
    TextBox->setObjectName(QStringLiteral("TextBox"));
    TextBox->setEditable(true);
    // With NoInsert, text typed into the box never becomes a new list item.
    TextBox->setInsertPolicy(QComboBox::NoInsert);
    TextBox->setMinimumWidth(420);
    lum::onDoubleClick(TextBox, [this] { EditList(); });
    DecideButton = button("DecideButton", QStringLiteral("確定"), this);
    CancelButton = button("CancelButton", QStringLiteral("キャンセル"), this);
    DecideButton->setDefault(true);
    connect(DecideButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addWidget(TextBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(DecideButton);
    buttons->addWidget(CancelButton);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The size is fixed to the layout's size hint once every widget is in place, so the dialog
    // cannot be resized.
    setFixedSize(sizeHint());
}

void TTextForm::FillTextBox() {
    Comments = lum::LoadComments(ProgramName, CommentCode);
    lum::fillComboBox(TextBox, Comments);
}

void TTextForm::showEvent(QShowEvent* event) {
    // The list is filled before the base showEvent, so it reflects the saved comments at every
    // showing, not only the first.
    FillTextBox();
    QDialog::showEvent(event);
    lum::centreOnOwner(*this);
    TextBox->setFocus();
}

void TTextForm::EditList() {
    // A false result from EditCommentList leaves the box as it was.
    if (!lum::EditCommentList(ProgramName, CommentCode)) return;
    // The text in the box is saved before the refill and put back after it, so an edit of the list
    // does not lose what the user typed.
    const QString shown = TextBox->currentText();
    FillTextBox();
    TextBox->setEditText(shown);
}
