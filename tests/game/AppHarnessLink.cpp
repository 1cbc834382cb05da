// The application harness of tests/app, built into this test program too.
#include "app/AppHarness.cpp"
