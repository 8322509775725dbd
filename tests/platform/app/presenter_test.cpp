/*
 * Checks that screenshot bytes are obtained by saving to a file and reading it back, and that no
 * file is left at that path whether the save succeeds or fails.
 */
#include "platform/app/presenter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/fake_presenter.h"

namespace fs = std::filesystem;

TEST(Presenter, PngBytesAreWhatSavingWroteAndLeaveNoFileBehind) {
    FakePresenter presenter;
    EXPECT_EQ(presenter.PngBytes(), presenter.png);
    ASSERT_EQ(presenter.saved.size(), 1u);
    EXPECT_FALSE(fs::exists(presenter.saved[0]));
}

TEST(Presenter, PngBytesAreEmptyWhenSavingFails) {
    FakePresenter presenter;
    presenter.failure = "screenshot: no window";
    EXPECT_TRUE(presenter.PngBytes().empty());
    // The save was tried once and not repeated.
    ASSERT_EQ(presenter.saved.size(), 1u);
    EXPECT_FALSE(fs::exists(presenter.saved[0]));
}
