// The SDL clipboard on SDL's dummy video driver, which keeps the text itself
// as a desktop would: what goes in comes back out whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/SdlDevices.h"

namespace {

TEST(SdlClipboard, TextsComeBackAsTheyWentIn) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::Logger log("test", false);
  auto clipboard = engine::OpenSdlClipboard(log);
  for (const std::string text : {"cubeworks-save 1 0badf00d [[\"k\",\"s\",\"\\\"q\\\"\"]]",
                                 "two\nlines \xe5\xb7\xa5\xe5\x8e\x82", "x"}) {
    ASSERT_TRUE(clipboard->SetText(text));
    EXPECT_EQ(clipboard->Text(), text);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST(SdlClipboard, WithoutAVideoDriverTheGameKeepsItsOwnClipboard) {
  ::setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  engine::Logger log("test", false);
  auto clipboard = engine::OpenSdlClipboard(log);
  EXPECT_EQ(log.Count("No desktop clipboard"), 1u);
  ASSERT_TRUE(clipboard->SetText("kept"));
  EXPECT_EQ(clipboard->Text(), "kept");
}

}  // namespace
