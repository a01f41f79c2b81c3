// The main of every test program that needs nothing before the tests' own set-up.
#include "support/test_run.h"

int main(int argc, char** argv) { return lum::test::runTests(argc, argv); }
