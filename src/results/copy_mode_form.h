#pragma once
// "書き込みモード": asked once before bookings are copied, what becomes of a
// result already copied from the same booking. 上書き (ticked at every
// showing) writes the booking over it, スキップ leaves it; bookings without
// one are always added. The two boxes are kept opposite. There is no cancel
// and nothing closes it but 設定 (or Enter on it): Esc and the close box a
// window manager may draw anyway leave it open, since going on from them
// would write over results the user meant to keep.
#include <QDialog>

class QCheckBox;
class QPushButton;

class TCopyModeForm : public QDialog {
    Q_OBJECT
public:
    explicit TCopyModeForm(QWidget* parent = nullptr);

    QCheckBox* OverWrite;  // 上書き
    QCheckBox* SkipWrite;  // スキップ
    QPushButton* SetButton;  // 設定

    void reject() override;  // Esc and the close box: ignored

protected:
    void showEvent(QShowEvent* event) override;
};

extern TCopyModeForm* CopyModeForm;

namespace lum {
// The run's mode dialog (CopyModeForm), created on first use when the
// start-up list has not made one.
TCopyModeForm& copyModeForm();
}  // namespace lum
