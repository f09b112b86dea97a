/*
 * Parses one flag in seven spellings and compares the result of Parse, whether the callback ran,
 * and the error text for refused values.
 */
#include "engine/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A browser page passes its query string as "--name=value", flags included.
TEST(CommandLineTest, AFlagReadsAnInlineOneOrZero) {
  struct Case {
    const char* arg;
    bool ok;
    bool set;
  };
  for (const Case& c : {Case{"--fast", true, true}, Case{"--fast=1", true, true}, Case{"--fast=true", true, true},
                        Case{"--fast=0", true, false}, Case{"--fast=false", true, false}, Case{"--fast=yes", false, false},
                        Case{"--fast=", false, false}}) {
    // Starts false for each spelling, so "--fast=0" and "--fast=false" pass only if Parse succeeds
    // without calling the callback at all.
    bool set = false;
    engine::CommandLine cli("test", "test");
    cli.AddFlag("--fast", "go fast", [&] { set = true; });
    const char* argv[] = {"test", c.arg};
    EXPECT_EQ(cli.Parse(2, argv), c.ok) << c.arg << ": " << cli.Error();
    EXPECT_EQ(set, c.set) << c.arg;
    if (!c.ok) {
      EXPECT_NE(cli.Error().find("takes no value"), std::string::npos) << c.arg;
    }
  }
}

}  // namespace
