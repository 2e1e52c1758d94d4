#include "tests/support/recorder.h"
