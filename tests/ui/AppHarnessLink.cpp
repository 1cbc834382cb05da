// The Application harness of the app tests, built into this program too.
#include "app/AppHarness.cpp"
