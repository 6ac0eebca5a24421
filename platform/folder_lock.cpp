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
}  // namespace

bool HoldCurrentFolder() {
  const int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
