// The hold on the game's folder: one program at a time, whatever the folder
// allows, and free again when the holder lets go.
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

// A folder the player may write and enter but not read (another's with mode
// 0733, or the player's own with 0333) cannot be opened, so its TARN.IMG
// stands in for it; where that is a link or has a second name (it may be
// another folder's too), an empty TARN.LCK is made. Without a TARN.IMG the
// game stops at the start, and nothing is made. As root the mode bits do
// not hold: the player is nobody then, in a folder of root's.
TEST(FolderLock, AFolderThatCannotBeReadIsHeldToo) {
  TempDir dir;
  uid_t uid = geteuid();
  gid_t gid = getegid();
  if (uid == 0) {
    const passwd* pw = getpwnam("nobody");
    if (pw == nullptr) GTEST_SKIP() << "no user nobody to play as";
    uid = pw->pw_uid;
    gid = pw->pw_gid;
  }
  chmod(dir.Path().c_str(), 0755);
  WriteFileBytes("image", "pictures");
  chmod("image", 0644);
  struct Case { const char* what; const char* image; std::vector<std::string> after; std::string second; };
  const std::vector<Case> cases = {
      {"a TARN.IMG of its own", "file", {"TARN.IMG"}, "refused"},
      {"a TARN.IMG that is a link", "link", {"TARN.IMG", "TARN.LCK"}, "refused"},
      {"a TARN.IMG with a second name", "second name", {"TARN.IMG", "TARN.LCK"}, "refused"},
      {"no TARN.IMG", "", {}, "held"},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir.Path() + "/case" + std::to_string(++number);
    std::filesystem::create_directory(folder);
    const std::string image = folder + "/TARN.IMG";
    if (std::string(c.image) == "file") {
      WriteFileBytes(image, "pictures");
      chmod(image.c_str(), 0644);
    }
    if (std::string(c.image) == "link") std::filesystem::create_symlink(dir.Path() + "/image", image);
    if (std::string(c.image) == "second name") std::filesystem::create_hard_link(dir.Path() + "/image", image);
    chmod(folder.c_str(), uid == geteuid() ? 0333 : 0733);
    const ChildOutcome outcome = RunInChild([&] {
      if (chdir(folder.c_str()) != 0 ||
          (geteuid() != uid && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))) {
        std::printf("no drop");
        return;
      }
      if (opendir(".") != nullptr) {
        std::printf("readable");
        return;
      }
      const char* first = HoldCurrentFolder() ? "held" : "refused";
      std::printf("%s %s", first, AnotherProgramTries().c_str());
    });
    ASSERT_EQ(outcome.output, "held " + c.second);
    chmod(folder.c_str(), 0755);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.after);
  }
}

}  // namespace
