// Every test process closes the audio device and SDL before it exits. A test that opened the
// mixer and left it open let SDL's audio thread run on while the process unloaded its
// libraries, and that thread then called into code already gone: now and then a suite that
// had passed ended in a segmentation fault.
#include <gtest/gtest.h>

#include "tests/commun/outils_test.h"

namespace {

class FinDesTests : public ::testing::Environment {
public:
    void TearDown() override { outils_test::fermer_son_et_sdl(); }
};

[[maybe_unused]] ::testing::Environment* const FIN = ::testing::AddGlobalTestEnvironment(new FinDesTests);

}  // namespace
