#pragma once
#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"

/// An engine with no outside services and a journal for Recorder components.
class EngineTest : public testkit::EngineHarness {};
