#pragma once
// A network of the test program's own: a network namespace entered as the
// program starts, before it makes any thread, so the program and every
// process it starts (a throwaway PostgreSQL server, nft) are in it, and
// nothing done to its network reaches the machine's. Its loopback is up and
// nothing else is there. Root enters it as it is; another user enters it as
// the root of a user namespace of the program's own.
#include <QString>

namespace lum::test {

// From main, before anything else; ownNetworkRefusal() tells how it went.
void enterOwnNetwork();
// Why the program is not in a network of its own (the machine makes no
// namespace for it); empty when it is.
const QString& ownNetworkRefusal();

// Drops every packet to and from a TCP port of this network, so the server
// listening there falls silent as one behind a pulled cable: nothing is
// refused and nothing answers, neither its data nor its acknowledgements.
// Lifted by lift() or at the end of the scope.
class SilencedPort {
public:
    explicit SilencedPort(int port) : port_(port) {}
    ~SilencedPort();
    SilencedPort(const SilencedPort&) = delete;
    SilencedPort& operator=(const SilencedPort&) = delete;

    // Empty when done; otherwise nft's words. From any thread.
    QString silence();
    QString lift();

private:
    int port_;
    bool silenced_ = false;
};

}  // namespace lum::test
