#include "store/symbol_images.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "store/regular_file.h"

namespace {

std::unique_ptr<uint8_t[]> SymbolImages[SymbolImageSets][SymbolImageSlots];

// TARN.IMG for reading, or nullptr when it is not a regular file that can be
// read.
std::FILE* OpenImageFile() {
  const int fd = OpenRegularFile("TARN.IMG");
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

}  // namespace

SymbolImagesRead ReadSymbolImages() {
  std::FILE* file = OpenImageFile();
  if (!file) return SymbolImagesRead::NotFound;
  for (int s = 0; s < SymbolImageSets; ++s) {
    for (int k = 0; k < 10; ++k) {
      auto& image = SymbolImages[s][k];
      image = std::make_unique<uint8_t[]>(SymbolImageBytes);  // zeroed: row 15 is never seen
      if (std::fread(image.get(), 1, SymbolRecordBytes, file) != SymbolRecordBytes) {
        std::fclose(file);
        return SymbolImagesRead::TooShort;
      }
      // Every record is drawn as 16 x 16, whatever its header says; a larger
      // size would make drawing read past the record.
      image[0] = 15, image[1] = 0, image[2] = 15, image[3] = 0;
    }
  }
  std::fclose(file);
  return SymbolImagesRead::Whole;
}

const uint8_t* SymbolImage(uint8_t set, uint8_t k) {
  if (set >= SymbolImageSets || k >= SymbolImageSlots) return nullptr;
  return SymbolImages[set][k].get();
}
