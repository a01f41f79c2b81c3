/*
 * Implements the dialog service declared in dialogs.h: Japanese titles and button labels, the
 * order buttons are offered in, and which button answers Enter or Esc. Every box, modal run, file
 * pick and text input goes to `installed` when a replacement is set, else to one lazily built Qt
 * implementation. `message` and `messageAt` also count boxes for `messagesShown()`. `chooseFile`
 * refuses files of the open database, and `mayReplaceFile` asks before an existing file is written
 * over.
 */
#include "platform/ui/dialogs.h"

#include "platform/db/open_database_files.h"
#include "platform/ui/qt_dialogs.h"

#include <QFileInfo>
#include <QStringList>

namespace lum {

namespace {

// `buttonList` walks this array, so a flag not listed here (None included) is never offered.
constexpr MsgButton kButtonOrder[] = {MsgButton::Yes, MsgButton::No, MsgButton::Ok,
                                      MsgButton::Cancel, MsgButton::Abort};

// Null means the Qt dialogs; `setDialogs` only swaps this pointer and never deletes what it held.
Dialogs* installed = nullptr;

// A function-local static, built on first use: a run that installs a replacement before any
// `dialogs()` call never creates it.
Dialogs& qtDialogs() {
    static QtDialogs real;
    return real;
}

}  // namespace

QString kindTitle(MsgKind kind) {
    switch (kind) {
    case MsgKind::Warning: return QStringLiteral("警告");
    case MsgKind::Error: return QStringLiteral("エラー");
    case MsgKind::Information: return QStringLiteral("情報");
    case MsgKind::Confirm: return QStringLiteral("確認");
    }
    return {};
}

QString buttonText(MsgButton button) {
    switch (button) {
    case MsgButton::None: return {};
    case MsgButton::Yes: return QStringLiteral("はい");
    case MsgButton::No: return QStringLiteral("いいえ");
    case MsgButton::Ok: return QStringLiteral("OK");
    case MsgButton::Cancel: return QStringLiteral("キャンセル");
    case MsgButton::Abort: return QStringLiteral("中止");
    }
    return {};
}

QList<MsgButton> buttonList(MsgButtons buttons) {
    QList<MsgButton> list;
    for (MsgButton b : kButtonOrder) {
        if (buttons.testFlag(b)) list.append(b);
    }
    // An empty set such as `MsgButton::None` still gives one button: [Ok].
    if (list.isEmpty()) list.append(MsgButton::Ok);
    return list;
}

MsgButton negativeAnswer(MsgButtons buttons) {
    const QList<MsgButton> list = buttonList(buttons);
    // For Yes|No this gives No, and for Ok|No it gives No; a lone Yes falls through to
    // `list.first()`.
    for (MsgButton b : {MsgButton::Cancel, MsgButton::No, MsgButton::Abort, MsgButton::Ok}) {
        if (list.contains(b)) return b;
    }
    return list.first();
}

MsgButton defaultAnswer(MsgButtons buttons) {
    const QList<MsgButton> list = buttonList(buttons);
    // For Yes|No this gives Yes; for No|Cancel the list is [No, Cancel], so the answer is No.
    for (MsgButton b : {MsgButton::Ok, MsgButton::Yes}) {
        if (list.contains(b)) return b;
    }
    return list.first();
}

QString describe(const Message& message) {
    QStringList names;
    for (MsgButton b : buttonList(message.buttons)) names.append(buttonText(b));
    return QStringLiteral("%1「%2」[%3]").arg(message.caption(), message.text, names.join(u'/'));
}

Dialogs& dialogs() { return installed ? *installed : qtDialogs(); }

Dialogs* setDialogs(Dialogs* replacement) {
    Dialogs* previous = installed;
    installed = replacement;
    return previous;
}

namespace {
unsigned shownMessages = 0;
}  // namespace

MsgButton message(MsgKind kind, const QString& text, MsgButtons buttons, QWidget* parent) {
    // Counted before the box is shown and whichever `Dialogs` answers, so scripted runs count as
    // well.
    ++shownMessages;
    return dialogs().message(Message{kind, text, buttons, {}}, parent);
}

MsgButton messageAt(QPoint position, MsgKind kind, const QString& text, MsgButtons buttons, QWidget* parent) {
    ++shownMessages;
    return dialogs().message(Message{kind, text, buttons, {}, position}, parent);
}

unsigned messagesShown() { return shownMessages; }

int runModal(QDialog& dialog) { return dialogs().runModal(dialog); }

QString chooseFile(const FileRequest& request) {
    const QString chosen = dialogs().chooseFile(request);
    // Reading or writing the open database's files from outside SQLite would
    // take its locks away (and overwrite or cut it): such a choice is refused.
    if (request.mode != FileMode::Directory && db::isOpenDatabaseFile(chosen)) {
        message(MsgKind::Warning, databaseFileRefusedText(chosen), MsgButton::Ok, request.parent);
        return {};
    }
    return chosen;
}

QString databaseFileRefusedText(const QString& file) {
    return QStringLiteral("このファイルはデータベースが使用中のため選べません。\n%1").arg(file);
}

bool mayReplaceFile(const QString& file, QWidget* parent, const QString& question, MsgButton yes) {
    // A missing file needs no question.
    if (!QFileInfo::exists(file)) return true;
    const QString text = question.isEmpty() ? replaceFileQuestionText(file) : question;
    // Only the exact `yes` button counts: with yes=Ok the box offers Ok|No, and Esc answers No,
    // which keeps the file.
    return message(MsgKind::Warning, text, yes | MsgButton::No, parent) == yes;
}

QString replaceFileQuestionText(const QString& file) {
    return QStringLiteral("「%1」は既に有ります。\n上書きしますか？").arg(QFileInfo(file).fileName());
}

std::optional<QString> inputText(const InputRequest& request) {
    return dialogs().inputText(request);
}

}  // namespace lum
