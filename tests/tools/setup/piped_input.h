#pragma once
// Text on a pipe whose writing end is closed: the standard input that
// `printf … | lumorind-setup …` gives the tool.
#include "password_input.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <unistd.h>

namespace lum::test {

class PipedInput {
public:
    explicit PipedInput(const QByteArray& text) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        // Far below what a pipe holds, so the write does not wait for a reader.
        EXPECT_EQ(::write(fds[1], text.constData(), size_t(text.size())), text.size());
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~PipedInput() { ::close(fd_); }
    PipedInput(const PipedInput&) = delete;
    PipedInput& operator=(const PipedInput&) = delete;

    setup::PasswordInput input() const { return {fd_, false}; }
    // What nobody has read yet.
    QByteArray rest() const {
        QByteArray all;
        char buffer[256];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) all.append(buffer, n);
        return all;
    }

private:
    int fd_ = -1;
};

}  // namespace lum::test
