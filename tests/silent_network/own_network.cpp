/*
 * Puts the test program into a network namespace of its own and blocks one TCP port inside it with
 * nft. enterOwnNetwork unshares a network namespace, plus a user namespace when not run by root,
 * and then maps the caller's ids to root there. It then brings the loopback up and stores the
 * first failure's text in refusal(), or empty on success, where ownNetworkRefusal reads it.
 * SilencedPort hands nft a ruleset for one named table on stdin; lift deletes that table, and the
 * destructor lifts only while silenced_ is set.
 */
#include "own_network.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lum::test {
namespace {

// A function-local static, so it is built on first use; until enterOwnNetwork overwrites it,
// callers read this non-empty default reason.
QString& refusal() {
    static QString why = QStringLiteral("the program did not enter a network of its own");
    return why;
}

// Reads errno, so it must be called straight after the failing system call, before anything else
// can change errno.
QString systemError(const char* what) { return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)); }

// Returns true only when open succeeds and a single write takes the whole text.
bool writeProcFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
    ::close(fd);
    return written;
}

// The user's id is root's in the new user namespace (and the group's), so
// the program may set up the network it owns, and so may nft.
QString becomeRootOfOwnUserNamespace(uid_t uid, gid_t gid) {
    // An unprivileged process may write gid_map only after setgroups is denied, so this order is
    // required; uid 1000 gives the line "0 1000 1", mapping id 0 inside to 1000 outside for one
    // id.
    if (!writeProcFile("/proc/self/setgroups", "deny")) return systemError("/proc/self/setgroups");
    if (!writeProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")) return systemError("/proc/self/uid_map");
    if (!writeProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")) return systemError("/proc/self/gid_map");
    return {};
}

// Reads lo's flags first so that only IFF_UP is added and the other flags are kept; the socket is
// closed on every path, and the result is empty on success or the failing step's text.
QString loopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return systemError("socket");
    ifreq request{};
    // Copying at most IFNAMSIZ - 1 bytes keeps the zero-initialised last byte as the terminator.
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    QString why;
    if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0) {
        why = systemError("the loopback's flags");
    } else {
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        if (::ioctl(fd, SIOCSIFFLAGS, &request) != 0) why = systemError("the loopback up");
    }
    ::close(fd);
    return why;
}

// The result is empty only when nft starts within 10 s and exits normally with code 0 within 30 s;
// otherwise it is the command line followed by nft's merged output.
QString nft(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Where a user's PATH leaves out the administrator's programs, too.
    QString program = QStandardPaths::findExecutable(QStringLiteral("nft"));
    if (program.isEmpty()) {
        program = QStandardPaths::findExecutable(QStringLiteral("nft"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    }
    // Falling back to the bare name lets the start error below name nft when neither search finds
    // it.
    process.start(program.isEmpty() ? QStringLiteral("nft") : program, args);
    if (!process.waitForStarted(10000)) {
        return QStringLiteral("nft did not start (scripts/install-deps.sh installs nftables): ") + process.errorString();
    }
    if (!input.isEmpty()) process.write(input);
    // nft reading "-" waits for end of input, so the channel is closed even when nothing was
    // written.
    process.closeWriteChannel();
    const bool done = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
                      process.exitCode() == 0;
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return done ? QString() : QStringLiteral("nft %1: %2").arg(args.join(u' '), output);
}

// Shared by silence and lift, so lift deletes exactly the table silence created.
const QString kTable = QStringLiteral("lumorind_silence");

}  // namespace

void enterOwnNetwork() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // Only the calling thread moves, and it is still the only one.
    const int kinds = uid == 0 ? CLONE_NEWNET : CLONE_NEWNET | CLONE_NEWUSER;
    if (::unshare(kinds) != 0) {
        refusal() = systemError("no network namespace for this program");
        return;
    }
    if (uid != 0) {
        if (const QString why = becomeRootOfOwnUserNamespace(uid, gid); !why.isEmpty()) {
            refusal() = why;
            return;
        }
    }
    // Reached only once the namespaces are in place, so an empty result here is the only way
    // refusal() ends up empty.
    refusal() = loopbackUp();
}

const QString& ownNetworkRefusal() { return refusal(); }

// Lifts only after a successful silence; any error from lift is dropped.
SilencedPort::~SilencedPort() {
    if (silenced_) lift();
}

QString SilencedPort::silence() {
    // On the loopback every packet, the server's as the client's, leaves
    // through the output hook.
    const QByteArray rules = QStringLiteral(
                                 "table inet %1 {\n"
                                 "  chain out {\n"
                                 "    type filter hook output priority 0; policy accept;\n"
                                 "    tcp dport %2 drop\n"
                                 "    tcp sport %2 drop\n"
                                 "  }\n"
                                 "}\n")
                                 .arg(kTable)
                                 .arg(port_)
                                 .toUtf8();
    const QString why = nft({QStringLiteral("-f"), QStringLiteral("-")}, rules);
    // Set only on success, so the destructor never deletes a table nft did not create; with port
    // 5433 the rules drop "tcp dport 5433" and "tcp sport 5433".
    silenced_ = why.isEmpty();
    return why;
}

QString SilencedPort::lift() {
    const QString why = nft({QStringLiteral("delete"), QStringLiteral("table"), QStringLiteral("inet"), kTable});
    // On failure silenced_ stays set, so the destructor tries the delete again.
    if (why.isEmpty()) silenced_ = false;
    return why;
}

}  // namespace lum::test
