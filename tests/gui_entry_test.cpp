#include "gui_harness.h"
