// Keeps the game's language from leaking from one test into the next when a binary runs many
// tests in one process (whole, or shuffled): a test that pins the device language or changes
// the locale variables and does not put them back fails, and the guard puts them back, so that
// the tests after it read the texts they expect in any order.
#pragma once

#include <gtest/gtest.h>

namespace TestSupport {

// Installed once by the test entry point; it takes the language the process starts in as the
// one every test must leave behind.
::testing::TestEventListener* NewLanguageGuardListener();

}  // namespace TestSupport
