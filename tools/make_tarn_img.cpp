// Placeholder until the real pictures exist: twenty plain 16 x 16 images.
#include <cstdio>
#include <cstdint>
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::FILE* f = std::fopen(argv[2], "wb");
  if (!f) return 1;
  for (int r = 0; r < 20; ++r) {
    uint8_t rec[128] = {15, 0, 15, 0};
    for (int i = 4; i < 128; ++i) rec[i] = static_cast<uint8_t>((i % 8) < 2 ? 0 : (r & 1 ? 0xF0 : 0x0F));
    std::fwrite(rec, 1, 128, f);
  }
  return std::fclose(f) == 0 ? 0 : 1;
}
