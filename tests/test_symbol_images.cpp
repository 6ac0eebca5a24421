#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/game_files.h"
#include "platform/headless/bench.h"
#include "store/symbol_images.h"
#include "tests/child_process.h"

namespace {

// Each test runs in a directory of its own, where it lays the TARN.IMG it needs.
class SymbolImageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    bench::Reset();
    char dir[] = "/tmp/tarn_img_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    ASSERT_NE(getcwd(home_, sizeof home_), nullptr);
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(home_), 0);
    std::string cleanup = "rm -rf " + dir_;
    ASSERT_EQ(std::system(cleanup.c_str()), 0);
  }
  // A file of n bytes; byte i of record r is (r * 7 + i) & 255.
  static std::vector<uint8_t> WriteFile(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>((i / 128) * 7 + i % 128);
    std::FILE* f = std::fopen("TARN.IMG", "wb");
    if (n > 0) std::fwrite(bytes.data(), 1, n, f);
    std::fclose(f);
    return bytes;
  }
  std::string dir_;
  char home_[4096];
};

TEST_F(SymbolImageFile, RecordsLoadInFileOrderAndSurplusIsIgnored) {
  for (size_t size : {size_t{2560}, size_t{4000}}) {
    auto bytes = WriteFile(size);
    LoadSymbolImages();
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < 10; ++k) {
        const uint8_t* image = SymbolImage(static_cast<uint8_t>(s), static_cast<uint8_t>(k));
        ASSERT_NE(image, nullptr);
        const size_t record = static_cast<size_t>(10 * s + k) * 128;
        // Whatever the header said, the image is 16 x 16.
        EXPECT_EQ(std::vector<uint8_t>(image, image + 4), (std::vector<uint8_t>{15, 0, 15, 0}));
        EXPECT_EQ(std::vector<uint8_t>(image + 4, image + 128),
                  std::vector<uint8_t>(bytes.begin() + static_cast<long>(record + 4),
                                       bytes.begin() + static_cast<long>(record + 128)))
            << "set " << s << " symbol " << k;
      }
    EXPECT_EQ(SymbolImage(0, 10), nullptr);
    EXPECT_EQ(SymbolImage(2, 0), nullptr);
  }
}

TEST_F(SymbolImageFile, MissingOrShortFileEndsTheProgram) {
  struct Case { long size; std::string message; } cases[] = {
      {-1, "TARN.IMG nicht gefunden. Tarnzahl beendet..."},
      {2559, "Fehler beim Lesen von TARN.IMG. Tarnzahl beendet..."},
      {0, "Fehler beim Lesen von TARN.IMG. Tarnzahl beendet..."},
  };
  for (const auto& c : cases) {
    std::remove("TARN.IMG");
    if (c.size >= 0) WriteFile(static_cast<size_t>(c.size));
    ChildOutcome o = RunInChild([] { LoadSymbolImages(); });
    EXPECT_EQ(o.output, "\aABBRUCH : " + c.message + "\n") << c.size;
    EXPECT_EQ(o.exitCode, 1);
  }
}

TEST_F(SymbolImageFile, ATarnImgThatIsNoRegularFileCountsAsMissing) {
  // A FIFO without a writer would block an ordinary open for good.
  struct Case { const char* what; int (*make)(); } cases[] = {
      {"FIFO", [] { return mkfifo("TARN.IMG", 0600); }},
      {"directory", [] { return mkdir("TARN.IMG", 0700); }},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.make(), 0) << c.what;
    ChildOutcome o = RunInChild([] {
      alarm(10);  // a child that hangs is killed, and the test fails instead of waiting
      LoadSymbolImages();
    });
    EXPECT_EQ(o.output, "\aABBRUCH : TARN.IMG nicht gefunden. Tarnzahl beendet...\n") << c.what;
    EXPECT_EQ(o.exitCode, 1) << c.what;
    ASSERT_EQ(std::remove("TARN.IMG"), 0) << c.what;
  }
}

// The store only reads: what it found comes back as a value, and the end of
// the program with its message is the caller's.
TEST_F(SymbolImageFile, TheStoreTellsWhatItRead) {
  struct Case { const char* what; int (*make)(); SymbolImagesRead read; } cases[] = {
      {"no file", [] { return 0; }, SymbolImagesRead::NotFound},
      {"FIFO", [] { return mkfifo("TARN.IMG", 0600); }, SymbolImagesRead::NotFound},
      {"directory", [] { return mkdir("TARN.IMG", 0700); }, SymbolImagesRead::NotFound},
      {"empty", [] { WriteFile(0); return 0; }, SymbolImagesRead::TooShort},
      {"one byte short", [] { WriteFile(2559); return 0; }, SymbolImagesRead::TooShort},
      {"twenty records", [] { WriteFile(2560); return 0; }, SymbolImagesRead::Whole},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.make(), 0) << c.what;
    // In a child: an open that waited on the FIFO would hang the suite.
    ChildOutcome o = RunInChild([] {
      alarm(10);
      _exit(static_cast<int>(ReadSymbolImages()));
    });
    EXPECT_EQ(o.exitCode, static_cast<int>(c.read)) << c.what;
    EXPECT_EQ(o.output, "") << c.what;
    std::remove("TARN.IMG");  // a file or the empty directory
  }
}

}  // namespace
