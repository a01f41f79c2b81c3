#include "platform/db/owner_only_file.h"

#include "platform/db/db_error.h"
#include "platform/files/file_access.h"
#include "platform/owner_only_folder.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lum::db {

using file_access::reason;

void createOwnerOnlyDatabaseFile(const QString& path) {
    // Only a file that is surely not there is made: one this user may not
    // see (a folder on the way refuses) is not, and the check that follows
    // tells why.
    if (file_access::existsError(path) != ENOENT) return;
    QString error;
    const QString folder = QFileInfo(path).absolutePath();
    if (!makeOwnerOnlyFolders(folder, &error)) throw DbError(error);
    // As open() below would refuse it, and as the tests' refusals do.
    if (const int refused = file_access::accessError(folder, file_access::Write | file_access::Search)) {
        throw DbError(QStringLiteral("データベースのファイルを作れません: %1\n").arg(path) + reason(refused));
    }
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return;  // made meanwhile by someone else: theirs, as it is
        throw DbError(QStringLiteral("データベースのファイルを作れません: %1\n").arg(path) + reason(errno));
    }
    const bool ok = ::fchmod(fd, 0600) == 0;
    const QString why = ok ? QString() : reason(errno);
    ::close(fd);
    if (!ok) throw DbError(QStringLiteral("データベースのファイルの権限を設定できません: %1\n%2").arg(path, why));
}

}  // namespace lum::db
