#pragma once
// The backend the test program is built against, for the few rows of the shared tables
// whose expectation differs by backend: the build names it (tests/CMakeLists.txt) when it
// builds the test driver.

namespace driver {

enum class Backend { kQt, kWindows, kPage };

#if defined(RC_TEST_BACKEND_QT)
inline constexpr Backend kBackend = Backend::kQt;
#elif defined(RC_TEST_BACKEND_WINDOWS)
inline constexpr Backend kBackend = Backend::kWindows;
#elif defined(RC_TEST_BACKEND_PAGE)
inline constexpr Backend kBackend = Backend::kPage;
#else
#error "the build names no backend for the test driver"
#endif

}  // namespace driver
