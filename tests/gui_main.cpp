// Runs the window tests.
#include "gui_harness.h"

int main(int argc, char** argv) { return RunWindowTests(argc, argv); }
