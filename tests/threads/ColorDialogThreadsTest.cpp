// Colour dialogs run on several threads while the process's executor is being replaced.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "qtz/platform/Dialogs.h"

using namespace qtz;

namespace {

// Each executor confirms with one fixed colour, so a dialog's result shows which one ran. Four
// threads run dialogs while the test's own thread keeps swapping blue and red executors.
TColorDialogExecutor Choosing(TColor Chosen) {
    return [Chosen](TColorDialog*, TColor& Color) {
        Color = Chosen;
        return true;
    };
}

TEST(ColorDialogThreads, EveryDialogRunsOneWholeExecutorWhileItIsReplaced) {
    constexpr int ThreadCount = 4;
    constexpr int Dialogs = 2000;
    const TColorDialogExecutor Former = SetColorDialogExecutor(Choosing(clRed));
    std::atomic<int> Confirmed{0}, Strange{0};
    {
        // The extra arrival is the replacing thread, so replacements begin together with the
        // dialogs.
        std::latch Start(ThreadCount + 1);
        std::vector<std::jthread> Threads;
        for (int T = 0; T < ThreadCount; ++T)
            Threads.emplace_back([&] {
                Start.arrive_and_wait();
                for (int I = 0; I < Dialogs; ++I) {
                    TColorDialog Dialog(nullptr);
                    if (!Dialog.Execute()) continue;
                    ++Confirmed;
                    if (Dialog.Color() != clRed && Dialog.Color() != clBlue) ++Strange;
                }
            });
        Start.arrive_and_wait();
        for (int I = 0; I < Dialogs; ++I) SetColorDialogExecutor(Choosing(I % 2 ? clRed : clBlue));
    }
    // The jthreads joined when the block ended, so none of their dialogs meets the former executor
    // and both counts are final.
    SetColorDialogExecutor(Former);
    EXPECT_EQ(Confirmed, ThreadCount * Dialogs);
    EXPECT_EQ(Strange, 0);
}

}  // namespace
