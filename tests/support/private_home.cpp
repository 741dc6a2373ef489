// Linked into every test executable: before main(), a run under ctest moves HOME and the XDG folders into
// the private test home ctest names, so that nothing a test does (an embedded engine's configuration,
// settings, caches) reaches the user's own folders, and each test process keeps the engine's lock table to
// itself and the commands it starts. ctest hands over only this one variable: a list of
// several would be split apart on its way through the test discovery.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct PrivateHome {
    PrivateHome()
    {
        const char* given = std::getenv("BORDRO_TEST_HOME");
        if (!given || !*given)
            return;
        const std::string home(given);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The embedded engine's lock table is kept to this test process and the commands it starts: a test
        // that kills a command mid-work must never leave another test's engine waiting on its locks.
        const std::string lock = home + "/firebird-lock/" + std::to_string(getpid());
        std::error_code ignored;
        std::filesystem::create_directories(lock, ignored);
        setenv("FIREBIRD_LOCK", lock.c_str(), 1);
    }
};

const PrivateHome privateHome;

} // namespace
