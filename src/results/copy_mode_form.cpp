/*
 * A dialog where the user chooses whether a copy overwrites or skips existing results.
 * copyModeForm() builds one shared instance on first use and rebuilds it if it is destroyed. Each
 * time the dialog is shown, it starts with overwrite chosen, and only the 設定 button closes it,
 * with accept.
 */
#include "results/copy_mode_form.h"

#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Null until the first call to copyModeForm(), and again after the dialog is destroyed.
TCopyModeForm* CopyModeForm = nullptr;

namespace lum {
TCopyModeForm& copyModeForm() {
    if (!CopyModeForm) {
        CopyModeForm = new TCopyModeForm;
        // Clearing the pointer on destruction keeps copyModeForm() from handing out a deleted
        // dialog.
        QObject::connect(CopyModeForm, &QObject::destroyed, [] { CopyModeForm = nullptr; });
    }
    return *CopyModeForm;
}
}  // namespace lum

TCopyModeForm::TCopyModeForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CopyModeForm"));
    setWindowTitle(QStringLiteral("書き込みモード"));
    setFont(lum::uiFont(11));
    // A dialog border without border icons: it cannot be closed but by 設定.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    OverWrite = new QCheckBox(QStringLiteral("上書き"), this);
    OverWrite->setObjectName(QStringLiteral("OverWrite"));
    SkipWrite = new QCheckBox(QStringLiteral("スキップ"), this);
    SkipWrite->setObjectName(QStringLiteral("SkipWrite"));
    SetButton = new QPushButton(QStringLiteral("設定"), this);
    SetButton->setObjectName(QStringLiteral("SetButton"));
    SetButton->setDefault(true);

    // Builds an indented column of labels that sits under a check box; the left margin of 28 lines
    // the text up past the box.
    auto explain = [this](std::initializer_list<const char16_t*> lines) {
        auto* box = new QVBoxLayout;
        box->setContentsMargins(28, 0, 0, 6);
        box->setSpacing(2);
        for (const char16_t* line : lines) box->addWidget(new QLabel(QString::fromUtf16(line), this));
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 18, 22, 14);
    layout->setSpacing(4);
    layout->addWidget(OverWrite);
    layout->addLayout(explain({u"既に存在している結果に上書きします。", u"結果が存在していない場合は、新しい結果として追加します。"}));
    layout->addSpacing(8);
    layout->addWidget(SkipWrite);
    layout->addLayout(explain({u"既に存在している結果は、スキップします。", u"データ変更は行いません。",
                               u"結果が存在していない場合は、新しい結果として追加します。"}));
    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SetButton);
    buttons->addStretch();
    layout->addLayout(buttons);

    // clicked fires only on user clicks, not on setChecked, so the two handlers cannot loop.
    // Clicking the checked box unchecks it and checks the other, so exactly one stays checked.
    connect(OverWrite, &QCheckBox::clicked, this, [this](bool on) { SkipWrite->setChecked(!on); });
    connect(SkipWrite, &QCheckBox::clicked, this, [this](bool on) { OverWrite->setChecked(!on); });
    connect(SetButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TCopyModeForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing starts from overwrite, whatever was chosen last time.
    OverWrite->setChecked(true);
    SkipWrite->setChecked(false);
    SetButton->setFocus();
    lum::centreOnOwner(*this);
}

// QDialog's Esc and close event both come here; the close event is ignored
// while the dialog stays visible, so the window stays open with no result.
void TCopyModeForm::reject() {}
