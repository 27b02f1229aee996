#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace korvanta {

// Tests that need the X desktop of scripts/with-test-desktop. Outside it (no
// DISPLAY) they are skipped, so a plain ctest of a developer passes.
class DesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display: run under scripts/with-test-desktop";
    }
};

} // namespace korvanta
