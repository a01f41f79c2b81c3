#pragma once
// Whether this process has a library mapped whose path contains `part`
// (/proc/self/maps): what start-up, a preview or a print has loaded so far.
#include <QFile>

namespace lum::test {

inline bool isMapped(const char* part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

}  // namespace lum::test
