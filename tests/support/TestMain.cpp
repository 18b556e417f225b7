// The main of every test program: each test runs in an engine context of its own, made
// before its fixture and dropped after it, so no test sees what another left behind. The
// log is echoed to stderr only with WB_TEST_ECHO set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace {

void QuietUnlessAsked() {
    wb::Debug::SetEcho(std::getenv("WB_TEST_ECHO") != nullptr);
}

// Contexts still alive when the process exits inside a test (a death test's child): left to
// the process's end, still reachable, as a program's is when it exits without stopping.
// Dropping them then would reach statics of the engine that are already gone.
void LeaveToTheEnd(std::unique_ptr<wb::EngineContext> context) {
    static wb::EngineContext* left[2] = {};
    for (wb::EngineContext*& slot : left)
        if (!slot) {
            slot = context.release();
            return;
        }
}

// One context per test.
class ContextPerTest : public ::testing::EmptyTestEventListener {
public:
    ~ContextPerTest() override { LeaveToTheEnd(std::move(context_)); }

private:
    void OnTestStart(const ::testing::TestInfo&) override {
        context_ = std::make_unique<wb::EngineContext>();
        QuietUnlessAsked();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }

    std::unique_ptr<wb::EngineContext> context_;
};

// The context under every test's own, for what runs where listeners are not told: a death
// test's child process runs its test without test events.
class BaseContext : public ::testing::Environment {
public:
    ~BaseContext() override { LeaveToTheEnd(std::move(context_)); }

private:
    void SetUp() override {
        context_ = std::make_unique<wb::EngineContext>();
        QuietUnlessAsked();
    }
    void TearDown() override { context_.reset(); }

    std::unique_ptr<wb::EngineContext> context_;
};

}  // namespace

// AddressSanitizer's defaults for every test program (ASAN_OPTIONS still overrides them).
// Its __tls_get_addr hook records each thread's dynamic TLS blocks for the leak check to scan,
// and guesses a block's extent from a header older C libraries put before it whenever the
// block starts 16 bytes into a page. Today's glibc allocates those blocks with plain malloc,
// so the "header" it reads is the sanitizer's own chunk header: a range such as
// 0x1309-0x180000240b that the leak checker's tracer then scans and dies on ("Tracer caught
// signal 11") after every test passed. Whether a block lands there depends on the heap's
// layout (the length of the checkout's path is enough to move it), so a suite that loads the
// GL driver failed every time in some folders. Without the hook nothing is lost: the leak
// checker already counts every block the dynamic linker allocates, those TLS blocks included,
// as reachable, and the hook serves no error check of AddressSanitizer's own.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new BaseContext);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ContextPerTest);
    return RUN_ALL_TESTS();
}
