// The pictures the tests save (a failed test's screen, screens kept for a
// look) go into a folder of their own in the build, made on demand, so that
// they neither mix with the build's files nor depend on a test's working
// directory.
#pragma once
#include <filesystem>
#include <string>

#include "platform/headless/bench.h"

inline std::string PicturePath(const std::string& name) {
  const std::filesystem::path folder = TARN_TEST_PICTURES;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return (folder / name).string();
}

// Writes the bench's screen as a PNG of that name into the folder.
inline bool SavePicture(const std::string& name) { return bench::SaveScreen(PicturePath(name)); }
