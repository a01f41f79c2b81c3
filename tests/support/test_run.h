#pragma once
// The body of every test program's main (test_run.cpp says what it sets up).
// Most programs take test_main.cpp's main; one that must do something before
// the application object and its threads exist has its own, which ends here.
namespace lum::test {

int runTests(int argc, char** argv);

}  // namespace lum::test
