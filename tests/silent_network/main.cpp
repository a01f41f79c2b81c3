// The silent-network tests' main: into a network of the program's own first,
// while the program has one thread (a namespace is entered by the thread that
// asks, and the threads and processes it makes afterwards follow it).
#include "own_network.h"

#include "support/test_run.h"

int main(int argc, char** argv) {
    lum::test::enterOwnNetwork();
    return lum::test::runTests(argc, argv);
}
