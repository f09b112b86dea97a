/*
 * Checks that opening a page fails with a fixed message when there is no display, and that a
 * program is found in a colon-separated list of folders. Neither Open call has a display, so the
 * tests start no browser.
 */
#include "engine/platform/SystemBrowser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/sdl/Window.h"
#include "tests/support/TempDir.h"

namespace {

using engine::SystemBrowser;

TEST(SystemBrowserTest, WithoutAWindowThereIsNoDisplayToOpenAPageOn) {
  SystemBrowser browser;
  EXPECT_EQ(browser.Open("https://example.org/"), SystemBrowser::NO_DISPLAY_ERROR);
}

TEST(SystemBrowserTest, AHeadlessRunFailsAtOnceWithItsMessage) {
  engine::Window window;
  engine::WindowConfig config;
  config.headless = true;
  config.width = 32;
  config.height = 32;
  std::string error;
  ASSERT_TRUE(window.Open(config, error)) << error;
  SystemBrowser browser;
  // An open window is not enough: a headless one gives the same error as none at all.
  EXPECT_EQ(browser.Open("https://example.org/"), SystemBrowser::NO_DISPLAY_ERROR);
}

TEST(SystemBrowserTest, FindsOnlyExecutablesInThePathsFolders) {
  testing_support::TempDir dir;
  const auto tool = dir.Write("bin/xdg-open", "#!/bin/sh\n");
  // Sets the owner's execute bit, which the lookup requires besides the name.
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  dir.Write("plain/xdg-open", "not executable\n");
  const std::string bin = (dir.Path() / "bin").string();
  const std::string plain = (dir.Path() / "plain").string();
  EXPECT_TRUE(SystemBrowser::FindOnPath("xdg-open", bin));
  // The first folder holds a file of the right name that cannot be run. The search must go past it
  // and past the empty entry between the colons.
  EXPECT_TRUE(SystemBrowser::FindOnPath("xdg-open", plain + "::" + bin));
  EXPECT_FALSE(SystemBrowser::FindOnPath("xdg-open", plain));
  EXPECT_FALSE(SystemBrowser::FindOnPath("xdg-open", ""));
  EXPECT_FALSE(SystemBrowser::FindOnPath("firefox", bin));
}

}  // namespace
