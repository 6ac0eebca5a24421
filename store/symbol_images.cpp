#include "store/symbol_images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/game_state.h"
#include "ui/graphics.h"

namespace {

std::unique_ptr<uint8_t[]> SymbolImages[SymbolImageSets][SymbolImageSlots];

// TARN.IMG for reading, or nullptr when it is not a regular file that can be
// read. The open does not block, so a FIFO (or a device) of that name cannot
// hold up the start; only a regular file is read, and that without O_NONBLOCK.
std::FILE* OpenImageFile() {
  const int fd = open("TARN.IMG", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  const int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

}  // namespace

void LoadSymbolImages() {
  std::FILE* file = OpenImageFile();
  if (!file) FatalError("TARN.IMG nicht gefunden. " + std::string(Title) + " beendet...");
  for (int s = 0; s < SymbolImageSets; ++s) {
    for (int k = 0; k < 10; ++k) {
      auto& image = SymbolImages[s][k];
      image = std::make_unique<uint8_t[]>(SymbolImageBytes);  // zeroed: row 15 is never seen
      if (std::fread(image.get(), 1, SymbolRecordBytes, file) != SymbolRecordBytes) {
        std::fclose(file);
        FatalError("Fehler beim Lesen von TARN.IMG. " + std::string(Title) + " beendet...");
      }
      // Every record is drawn as 16 x 16, whatever its header says; a larger
      // size would make drawing read past the record.
      image[0] = 15, image[1] = 0, image[2] = 15, image[3] = 0;
    }
  }
  std::fclose(file);
}

const uint8_t* SymbolImage(uint8_t set, uint8_t k) {
  if (set >= SymbolImageSets || k >= SymbolImageSlots) return nullptr;
  return SymbolImages[set][k].get();
}
