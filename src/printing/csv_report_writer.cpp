#include "printing/csv_report_writer.h"

#include "platform/files/replacing_file.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace lum {
namespace {

const QString kUnset = QStringLiteral("未設定");
const QString kFolderUnset = QStringLiteral("ディレクトリが未設定です。");
const QString kNoFolder = QStringLiteral("ディレクトリが見つかりません。");
const QString kFolderNotCreated = QStringLiteral("ディレクトリの作成に失敗しました。");
const QString kFolderSystemError = QStringLiteral("ディレクトリの作成でシステムエラーが発生しました。");
const QString kNoName = QStringLiteral("ファイル名が見つかりません。");
const QString kOverwrite = QStringLiteral("同じ名前のCSVファイルが既に有ります。\n上書きしますか？");
const QString kCannotOpen = QStringLiteral("CSVファイル名をオープンできません。");
const QString kLineFailed = QStringLiteral("書き出しでエラーが発生しました。");

// A file the disk refused is told with the system's reason on a line of its
// own; a line refused for its own sake (a character without a code page 932
// form) is named by the failure passed on to the error handler.
QString withDiskReason(const QString& text, const ReplacingFile& file) {
    return file.failed() ? text + u'\n' + file.failure() : text;
}

}  // namespace

CsvTarget csvTargetOf(const QString& path) {
    CsvTarget t;
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) {
        t.name = path;
    } else {
        t.folder = slash == 0 ? QStringLiteral("/") : path.left(slash);
        t.name = path.mid(slash + 1);
    }
    // A stored path may be a folder (the settings start as one): it names no file.
    if (!t.name.isEmpty() && QFileInfo(path).isDir()) {
        t.folder = path;
        t.name.clear();
    }
    if (!t.name.isEmpty()) {
        const QString csvName = withCsvExtension(t.name);
        t.file = t.folder.endsWith(u'/') ? t.folder + csvName : t.folder + u'/' + csvName;
    }
    return t;
}

void CsvReportWriter::error(const QString& text) const { message(MsgKind::Error, text, MsgButton::Yes, parent_); }

CsvReportWriter::Outcome CsvReportWriter::write(const QString& path, const CsvReportMember& member) {
    target_.clear();
    if (member.refuseUnsetPath && path == kUnset) {
        error(kFolderUnset);
        return Outcome::NotWritten;
    }
    const CsvTarget t = csvTargetOf(path);
    if (t.folder.isEmpty()) {
        error(kNoFolder);
        return Outcome::NotWritten;
    }
    // The name is checked before any folder is made, so a refused path leaves
    // nothing behind.
    if (t.name.isEmpty()) {
        error(kNoName);
        return Outcome::NotWritten;
    }
    if (!QFileInfo(t.folder).isDir()) {
        try {
            if (!QDir().mkpath(t.folder)) {
                error(kFolderNotCreated);
                return Outcome::NotWritten;
            }
        } catch (...) {
            error(kFolderSystemError);
            return Outcome::NotWritten;
        }
    }
    target_ = t.file;
    // Only OK overwrites; いいえ, Esc and the close box leave the file alone.
    if (!mayReplaceFile(target_, parent_, kOverwrite, MsgButton::Ok)) return Outcome::NotWritten;
    if (member.prepareData && !member.prepareData()) return Outcome::NotWritten;

    ReplacingFile file(target_);
    if (!file.open()) {
        error(kCannotOpen + u'\n' + file.failure());
        return Outcome::NotWritten;
    }
    CsvLineWriter out(file, member.quoting);
    if (member.headingLines) {
        for (const CsvHeadingLine& heading : member.headingLines()) {
            try {
                out.writeLine(heading.values);
            } catch (const CsvLineError&) {
                file.discard();
                error(withDiskReason(heading.failureMessage, file));
                return Outcome::NotWritten;
            }
        }
    }
    try {
        if (member.writeRows) member.writeRows(out);
    } catch (...) {
        // The temporary file goes; the previous file stays as it was.
        file.discard();
        error(withDiskReason(kLineFailed, file));
        throw;
    }
    // Lines the system took may still fail to reach the disk (a full disk
    // shows at the last buffer): told with the system's reason, no end message.
    if (!file.commit()) {
        error(withDiskReason(kLineFailed, file));
        return Outcome::NotWritten;
    }
    if (!member.endMessage.isEmpty()) message(MsgKind::Information, member.endMessage, MsgButton::Yes, parent_);
    return Outcome::Written;
}

}  // namespace lum
