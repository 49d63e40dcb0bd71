// Which tests hand work to the work service. The threaded build runs every test on the pool;
// the users of the service named in tests/platform/work/work_users.cmake's first list run once
// more with the work on the main loop, as a build without threads runs them. A test that hands
// out work while its suite is on neither of that file's lists fails, so that a new user of the
// service is named, and the choice whether it runs twice is made, instead of left to its name.
#pragma once

#include <gtest/gtest.h>

namespace TestSupport {

// Installed once by the test entry point. TESSELLARY_WORK_USERS names the suites of the
// lists (a gtest filter, "A.*:B.*"); without it nothing is checked.
::testing::TestEventListener* NewWorkUsersListener();

}  // namespace TestSupport
