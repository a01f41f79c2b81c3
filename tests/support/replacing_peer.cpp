// A writer in a process of its own, for the tests that kill one at any
// moment or look at a live one's files from outside:
//
// replacing_peer <source> <target> [named] [hold] writes the bytes of
// <source> into <target> through a ReplacingFile, in pieces of 64 KB,
// printing a line "w" after each piece, "c" before commit() and "d" once
// commit() put the file in place; exit status 1, with the reason on stderr,
// when it failed. "named": the folder is taken to refuse a file without a
// name (the disk seam), so the bytes go to a named temporary file. "hold":
// after the first piece it waits for a line on its input before going on.
#include "platform/files/disk_seam.h"
#include "platform/files/replacing_file.h"

#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

constexpr qint64 kPiece = 64 * 1024;

void say(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
}

int failed(const QString& why) {
    std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: replacing_peer <source> <target> [named] [hold]\n", stderr);
        return 2;
    }
    bool named = false;
    bool hold = false;
    for (int i = 3; i < argc; ++i) {
        named = named || std::strcmp(argv[i], "named") == 0;
        hold = hold || std::strcmp(argv[i], "hold") == 0;
    }
    QFile source(QFile::decodeName(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) return failed(source.errorString());
    const QByteArray bytes = source.readAll();

    lum::disk_seam::Fault fault;
    fault.namelessRefused = named;
    const lum::disk_seam::ScopedFault road(fault);
    lum::ReplacingFile file(QFile::decodeName(argv[2]));
    if (!file.open()) return failed(file.failure());
    for (qint64 at = 0; at < bytes.size(); at += kPiece) {
        file.write(bytes.constData() + at, qMin(kPiece, bytes.size() - at));
        say("w\n");
        if (hold && at == 0) {
            char line[8];
            if (!std::fgets(line, sizeof line, stdin)) return failed(QStringLiteral("no line to go on"));
        }
    }
    say("c\n");
    if (!file.commit()) return failed(file.failure());
    say("d\n");
    return 0;
}
