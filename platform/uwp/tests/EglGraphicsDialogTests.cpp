// The SDL form of the graphics failure dialog, where no display can show it.
#include "platform/linux/SdlMessageDialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Kest;

TEST(SdlMessageDialog, WithoutADisplayChoosesTheCancelButtonAndNeverNests)
{
    // No window system may be reached: the box must fail and fall back.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);

    SdlMessageDialog dialog;
    std::vector<std::string> journal;
    int depth = 0;
    std::vector<MessageDialog::Command> second {
        { "SUPPORT", [&] { journal.push_back("second support"); } },
        { "CLOSE", [&] { journal.push_back("second close " + std::to_string(depth)); } },
    };
    std::vector<MessageDialog::Command> first {
        { "AGAIN", [&] {
              ++depth;
              journal.push_back("first again");
              dialog.Show("title", "second", second, 1, 1);
              journal.push_back("first returns");
              --depth;
          } },
        { "CLOSE", [&] { journal.push_back("first close"); } },
    };
    testing::internal::CaptureStderr();
    dialog.Show("title", "first", first, 1, 0);
    const std::string printed = testing::internal::GetCapturedStderr();
    // The dialog shown from a handler waits until that handler has returned.
    EXPECT_EQ(journal, (std::vector<std::string> { "first again", "first returns", "second close 0" }));
    EXPECT_NE(printed.find("first"), std::string::npos) << "the text still reaches the terminal";
}
