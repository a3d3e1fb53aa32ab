/*
 * Checks how a colour dialog passes its current colour to an installed executor function and takes
 * back the answer. The executor is shared state that outlasts a single test, so the fixture keeps
 * the one it replaced and puts it back in TearDown.
 */
#include "qtz/platform/Dialogs.h"

#include <gtest/gtest.h>

using namespace qtz;

namespace {

// Installs an executor for one test and puts the previous one back afterwards.
class ColorDialogTest : public ::testing::Test {
protected:
    // Call this once per test: a second call would overwrite Previous with the test's own
    // executor.
    void Install(TColorDialogExecutor Executor) {
        Previous = SetColorDialogExecutor(std::move(Executor));
        Installed = true;
    }
    void TearDown() override {
        if (Installed) SetColorDialogExecutor(std::move(Previous));
    }

    TColorDialog Dialog{nullptr};

private:
    TColorDialogExecutor Previous;
    // A separate flag is needed because Previous may be empty after an install too.
    bool Installed = false;
};

TEST_F(ColorDialogTest, WithoutExecutorNeverConfirms) {
    Install(nullptr);
    Dialog.SetColor(clRed);
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Dialog.Color(), clRed);
}

TEST_F(ColorDialogTest, ConfirmedChoiceBecomesTheColor) {
    TColorDialog* Seen = nullptr;
    TColor StartColor = clBlack;
    Install([&](TColorDialog* Shown, TColor& Color) {
        Seen = Shown;
        StartColor = Color;
        Color = 0x123456;
        return true;
    });
    Dialog.SetColor(clRed);
    EXPECT_TRUE(Dialog.Execute());
    EXPECT_EQ(Seen, &Dialog);
    EXPECT_EQ(StartColor, clRed);
    EXPECT_EQ(Dialog.Color(), 0x123456);
}

TEST_F(ColorDialogTest, CancelledChoiceKeepsTheColor) {
    // Writes a colour and then cancels, so the test fails if that write reaches the dialog.
    Install([](TColorDialog*, TColor& Color) {
        Color = 0x123456;
        return false;
    });
    Dialog.SetColor(clRed);
    EXPECT_FALSE(Dialog.Execute());
    EXPECT_EQ(Dialog.Color(), clRed);
}

TEST_F(ColorDialogTest, InstallingReturnsTheReplacedExecutor) {
    Install([](TColorDialog*, TColor&) { return true; });
    TColorDialogExecutor Replaced = SetColorDialogExecutor(nullptr);
    ASSERT_TRUE(Replaced);
    EXPECT_FALSE(Dialog.Execute());
    SetColorDialogExecutor(Replaced);
    EXPECT_TRUE(Dialog.Execute());
}

TEST_F(ColorDialogTest, ExecutorMayReplaceItselfWhileRunning) {
    Install([](TColorDialog*, TColor& Color) {
        // This replaces the function while it is still running, so the dialog must keep the
        // callable alive until it returns.
        SetColorDialogExecutor(nullptr);
        Color = clLime;
        return true;
    });
    EXPECT_TRUE(Dialog.Execute());
    EXPECT_EQ(Dialog.Color(), clLime);
    EXPECT_FALSE(Dialog.Execute());
}

}  // namespace
