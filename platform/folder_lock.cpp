#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
// The folder itself is locked, so nothing needs to be created in it: a
// folder the player may not write works too, and the lock goes with the
// process, however it ends.
int heldFolder = -1;

bool SameFile(int a, int b) {
  struct stat sa {}, sb {};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// What stands for a folder that the player may enter but not read, which
// the system lets nobody open for a lock: its TARN.IMG, which every game
// there reads, when it is a plain file of that one name (through a link or
// a second name it may be another folder's as well). Where it is a link or
// has a second name, an empty TARN.LCK is made for the lock; where there is
// no TARN.IMG to read, the game stops at the start anyway and nothing is made.
int OpenStandIn() {
  const int image = open("TARN.IMG", O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (image < 0 && errno != ELOOP) return -1;
  if (image >= 0) {
    struct stat st {};
    const bool plain = fstat(image, &st) == 0 && S_ISREG(st.st_mode);
    if (plain && st.st_nlink == 1) return image;
    close(image);
    if (!plain) return -1;
  }
  return open("TARN.LCK", O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}
}  // namespace

bool HoldCurrentFolder() {
  int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 && errno == EACCES) folder = OpenStandIn();
  if (folder < 0) return true;
  if (heldFolder >= 0) {
    if (SameFile(heldFolder, folder)) {
      close(folder);
      return true;
    }
    ReleaseFolder();
  }
  while (flock(folder, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool heldByAnother = errno == EWOULDBLOCK;
    close(folder);
    return !heldByAnother;
  }
  heldFolder = folder;
  return true;
}

void ReleaseFolder() {
  if (heldFolder < 0) return;
  close(heldFolder);
  heldFolder = -1;
}
