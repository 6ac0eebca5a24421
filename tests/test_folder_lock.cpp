// The hold on the game's folder: one program at a time, whatever the folder
// allows, and free again when the holder lets go.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/folder_lock.h"
#include "tests/child_process.h"
#include "tests/temp_dir.h"

namespace {

// Another program's attempt on the current folder: "held" or "refused".
std::string AnotherProgramTries() {
  return RunInChild([] {
           // The child shares the parent's hold: it lets its copy go and tries anew.
           ReleaseFolder();
           std::printf("%s", HoldCurrentFolder() ? "held" : "refused");
         })
      .output;
}

TEST(FolderLock, OneProgramAtATimeHoldsTheFolder) {
  TempDir dir;
  EXPECT_TRUE(HoldCurrentFolder());
  EXPECT_TRUE(HoldCurrentFolder()) << "the holder asking again";
  EXPECT_EQ(AnotherProgramTries(), "refused");
  {
    TempDir other;
    EXPECT_EQ(AnotherProgramTries(), "held") << "another folder is free";
  }
  ReleaseFolder();
  EXPECT_EQ(AnotherProgramTries(), "held");
}

TEST(FolderLock, AFolderThatCannotBeWrittenIsHeldToo) {
  TempDir dir;
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_TRUE(HoldCurrentFolder());
  EXPECT_EQ(AnotherProgramTries(), "refused");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "nothing was made in it";
  ReleaseFolder();
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
}

}  // namespace
