/*
 * Provides a small modal dialog that asks for one work frame: a start time, a length in minutes
 * and a capacity. Before showing it, the caller sets NewFrame, and for an existing frame also
 * StartTime, Minutes and Capacity. showEvent fills the fields from those members, or clears them
 * for a new frame, and places the window. SetButtonClick checks the two text fields, writes the
 * results back into the same three members and accepts, so the caller reads them after an Accepted
 * result. Enter walks through the fields in order via the key binding and the event filter, and on
 * the capacity field it acts as the 設定 button.
 */
#include "schedule/stuff_time_form.h"

#include "schedule/frame_input_checks.h"
#include "platform/ui/window_layout.h"
#include "schedule/time_span.h"
#include "widgets/key_edit_binding.h"
#include "widgets/ui_font.h"
#include "widgets/widget_helpers.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TStuffTimeForm* StuffTimeForm = nullptr;

namespace {

// Minutes since midnight as zero-padded hours and minutes; 545 gives "09:05".
QString timeText(lum::TDateTime time) {
    const int m = lum::minutesOfDay(time);
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar(u'0')).arg(m % 60, 2, 10, QChar(u'0'));
}

// Both the main Return key and the keypad Enter key count.
bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

}  // namespace

TStuffTimeForm::TStuffTimeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("StuffTimeForm"));
    setWindowTitle(QStringLiteral("時間枠"));
    setFont(lum::uiFont(11));

    StartTimeEdit = new QLineEdit(this);
    StartTimeEdit->setObjectName(QStringLiteral("StartTimeEdit"));
    startBinding_ = lum::KeyEditBinding::bindTime(StartTimeEdit);
    // Enter moves on to the minutes whatever the time holds; 設定 checks it.
    connect(startBinding_, &lum::KeyEditBinding::accepted, this, [this] { FunnEdit->setFocus(); FunnEdit->setCursorPosition(0); });
    connect(startBinding_, &lum::KeyEditBinding::rejected, this, [this] { FunnEdit->setFocus(); FunnEdit->setCursorPosition(0); });
    FunnEdit = new QLineEdit(this);
    FunnEdit->setObjectName(QStringLiteral("FunnEdit"));
    // Input method off, so digits reach the field directly rather than through composition.
    FunnEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Filtered in eventFilter so that Enter moves on from the minutes instead of reaching the
    // field.
    FunnEdit->installEventFilter(this);
    MenCount = new QSpinBox(this);
    MenCount->setObjectName(QStringLiteral("MenCount"));
    // Capacity from 0 to 100, starting at 1 the first time; showEvent keeps the last value for new
    // frames.
    MenCount->setRange(0, 100);
    MenCount->setValue(1);
    MenCount->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(StartTimeEdit), static_cast<QWidget*>(FunnEdit),
                       static_cast<QWidget*>(MenCount)}) {
        w->setMinimumWidth(110);
    }
    MenZeroButton = lum::dialogButton("MenZeroButton", QStringLiteral("0"), this);
    MenOneButton = lum::dialogButton("MenOneButton", QStringLiteral("1"), this);
    MenFortyButton = lum::dialogButton("MenFortyButton", QStringLiteral("40"), this);
    for (auto [button, value] : {std::pair{MenZeroButton, 0}, std::pair{MenOneButton, 1}, std::pair{MenFortyButton, 40}}) {
        button->setMinimumSize(40, 28);
        // The value is captured by copy, so each preset button sets its own number: 0, 1 or 40.
        connect(button, &QPushButton::clicked, this, [this, v = value] { MenCount->setValue(v); });
    }
    ErrorLabel = lum::errorLabel(this);
    CancelButton = lum::dialogButton("CancelButton", QStringLiteral("キャンセル"), this);
    SetButton = lum::dialogButton("SetButton", QStringLiteral("設定"), this);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(SetButton, &QPushButton::clicked, this, &TStuffTimeForm::SetButtonClick);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(10);
    fields->addWidget(new QLabel(QStringLiteral("作業開始時刻"), this), 0, 0);
    fields->addWidget(StartTimeEdit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("作業時間(分)"), this), 1, 0);
    fields->addWidget(FunnEdit, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("制限人数"), this), 2, 0);
    fields->addWidget(MenCount, 2, 1);
    auto* presets = new QHBoxLayout;
    presets->addWidget(MenZeroButton);
    presets->addWidget(MenOneButton);
    presets->addWidget(MenFortyButton);
    fields->addLayout(presets, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    buttons->addWidget(SetButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->addLayout(fields);
    layout->addWidget(ErrorLabel);
    layout->addLayout(buttons);
    // Fixed to the layout's preferred size once all widgets are in, so the dialog cannot be
    // resized.
    setFixedSize(sizeHint());

    setTabOrder(StartTimeEdit, FunnEdit);
    setTabOrder(FunnEdit, MenCount);
    setTabOrder(MenCount, MenZeroButton);
    setTabOrder(MenZeroButton, MenOneButton);
    setTabOrder(MenOneButton, MenFortyButton);
    // 設定 comes before キャンセル in tab order, although キャンセル is laid out first.
    setTabOrder(MenFortyButton, SetButton);
    setTabOrder(SetButton, CancelButton);
}

void TStuffTimeForm::showEvent(QShowEvent* event) {
    if (NewFrame) {
        startBinding_->reset();
        FunnEdit->clear();  // the capacity stays as shown last
    } else {
        // An existing frame shows its stored values, its time in the same HH:MM form timeText
        // makes.
        StartTimeEdit->setText(timeText(StartTime));
        FunnEdit->setText(QString::number(Minutes));
        MenCount->setValue(Capacity);
    }
    // Clears any error left from an earlier run of the dialog.
    ErrorLabel->clear();
    QDialog::showEvent(event);
    // A new frame opens where the user clicked; a change over its window.
    if (NewFrame) {
        lum::moveClientArea(*this, QCursor::pos());
    } else {
        lum::centreOnOwner(*this);
    }
    // Focus on the start time at the first character, whichever case filled the fields.
    StartTimeEdit->setFocus();
    StartTimeEdit->setCursorPosition(0);
}

bool TStuffTimeForm::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops Enter here, so neither the field nor the dialog acts on it as well.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        // Enter goes from the minutes to the capacity, and from there sets.
        if (watched == FunnEdit) MenCount->setFocus();
        else if (watched == MenCount) SetButtonClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TStuffTimeForm::SetButtonClick() {
    // Both texts are checked together; on failure the result names the field at fault and carries
    // the message.
    const lum::FrameInput input = lum::checkFrameTime(StartTimeEdit->text(), FunnEdit->text());
    if (!input.ok) {
        ErrorLabel->setText(input.error);
        // Any field other than the minutes sends focus back to the start time.
        QLineEdit* field = input.field == lum::FrameField::Minutes ? FunnEdit : StartTimeEdit;
        field->setFocus();
        return;
    }
    StartTime = input.startTime;
    Minutes = input.minutes;
    // The capacity needs no check, because the spin box holds it within 0 to 100.
    Capacity = MenCount->value();
    // accept only after all three members are stored, so the caller never reads half-set values.
    accept();
}
