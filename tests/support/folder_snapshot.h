#pragma once
// Everything under a folder, for tests that a failure created or changed
// nothing: each entry's relative name, kind, size, mode and modification time
// (to the nanosecond), sorted. A folder's time moves when an entry is made or
// removed in it, so a file made and removed again shows too.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>
#include <sys/stat.h>

namespace lum::test {

inline QString entryLine(const QString& path, const QString& name) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return name + QStringLiteral(" (gone)");
    return QStringLiteral("%1 %2 %3 %4 %5.%6")
        .arg(name)
        .arg(S_ISDIR(st.st_mode) ? u'd' : S_ISREG(st.st_mode) ? u'f' : u'o')
        .arg(st.st_size)
        .arg(st.st_mode & 07777, 4, 8, QChar(u'0'))
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec, 9, 10, QChar(u'0'));
}

// One line per entry (empty for a folder that does not exist), as a standard
// string so a difference prints readably.
inline std::string folderSnapshot(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return {};
    QStringList lines{entryLine(folder, QStringLiteral("."))};
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        lines << entryLine(path, root.relativeFilePath(path));
    }
    lines.sort();
    return lines.join(u'\n').toStdString();
}

}  // namespace lum::test
