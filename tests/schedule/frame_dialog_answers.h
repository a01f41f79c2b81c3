#pragma once
// The answers tests give the frame dialogs the schedule windows open
// (through lum::runModal, scripted with ScriptedDialogs::expectModal).
#include "platform/ui/scripted_dialogs.h"
#include "schedule/staff_pick_forms.h"
#include "schedule/stuff_time_form.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace lum::test {

// The frame editor (TStuffTimeForm) answering with a start, minutes and capacity.
inline ScriptedDialogs::ModalAction typeFrame(const char* start, const char* minutes, int capacity) {
    return [=](QDialog& dialog) {
        auto& editor = static_cast<TStuffTimeForm&>(dialog);
        editor.StartTimeEdit->setText(QString::fromLatin1(start));
        editor.FunnEdit->setText(QString::fromLatin1(minutes));
        editor.MenCount->setValue(capacity);
        editor.SetButton->click();
        return editor.result();
    };
}

// The day board's bulk change picker (TStuffAllChangeForm) choosing the staff list's index.
inline ScriptedDialogs::ModalAction chooseStaff(int index) {
    return [=](QDialog& dialog) {
        auto& picker = static_cast<TStuffAllChangeForm&>(dialog);
        picker.KaigoStuffBox->setCurrentIndex(index);
        picker.SetButton->click();
        return picker.result();
    };
}

// The client month schedule's picker (TStuffSelectForm) choosing the staff list's index.
inline ScriptedDialogs::ModalAction pickStaff(int index) {
    return [index](QDialog& dialog) {
        auto& picker = static_cast<TStuffSelectForm&>(dialog);
        picker.KaigoStuffBox->setCurrentIndex(index);
        picker.SetButton->click();
        return int(QDialog::Accepted);
    };
}

}  // namespace lum::test
