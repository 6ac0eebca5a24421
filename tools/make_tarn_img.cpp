// make_tarn_img <symbols.txt> <TARN.IMG>
// Turns the readable symbol pictures into the symbol image file of the game.
#include <cstdio>
#include <string>

#include "tools/lib/picture_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_tarn_img <symbols.txt> <TARN.IMG>\n");
    return 2;
  }
  try {
    std::vector<SymbolPicture> pictures;
    try {
      pictures = ParseSymbolSource(ReadTextFile(argv[1]));
    } catch (const PictureSourceError& e) {
      throw PictureSourceError(std::string(argv[1]) + ": " + e.what());
    }
    std::vector<uint8_t> file = MakeSymbolFile(pictures);
    WriteBinaryFile(argv[2], std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  } catch (const PictureSourceError& e) {
    std::fprintf(stderr, "make_tarn_img: %s\n", e.what());
    return 1;
  }
  return 0;
}
