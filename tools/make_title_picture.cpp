// Placeholder until the real title picture exists: a white picture.
#include <cstdio>
#include <cstdint>
#include <vector>
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::FILE* f = std::fopen(argv[2], "w");
  if (!f) return 1;
  std::vector<uint8_t> img(33930, 0xFF);
  img[0] = 6; img[1] = 1; img[2] = 0; img[3] = 1; img[33928] = 0; img[33929] = 0;
  std::fprintf(f, "#include \"screen/title_picture.h\"\nconst uint8_t PausePicture[PausePictureSize] = {");
  for (size_t i = 0; i < img.size(); ++i) std::fprintf(f, "%s%u", i ? "," : "", img[i]);
  std::fprintf(f, "};\n");
  return std::fclose(f) == 0 ? 0 : 1;
}
