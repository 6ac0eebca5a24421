// make_title_picture <title.txt> <out.cpp> [<preview>]
// Draws the title picture from its readable source and writes it as the C++
// definition of PausePicture. With a third argument it also writes the picture
// as a PNG to look at.
#include <cstdio>
#include <string>

#include "platform/png.h"
#include "screen/title_picture.h"
#include "tools/lib/picture_source.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: make_title_picture <title.txt> <out.cpp> [<preview.png>]\n");
    return 2;
  }
  try {
    Picture picture;
    try {
      picture = RenderTitle(ParseTitleSource(ReadTextFile(argv[1])));
    } catch (const PictureSourceError& e) {
      throw PictureSourceError(std::string(argv[1]) + ": " + e.what());
    }
    std::vector<uint8_t> image = EncodePlanarImage(picture);
    if (image.size() != PausePictureSize)
      throw PictureSourceError("the picture is " + std::to_string(picture.Width) + " x " +
                               std::to_string(picture.Height) + " pixels, " + std::to_string(image.size()) +
                               " bytes; the game holds " + std::to_string(PausePictureSize));
    WriteBinaryFile(argv[2], TitlePictureSource(image));
    if (argc == 4 && !WritePng(argv[3], picture.Pixels.data(), picture.Width, picture.Height))
      throw PictureSourceError(std::string("cannot write ") + argv[3]);
  } catch (const PictureSourceError& e) {
    std::fprintf(stderr, "make_title_picture: %s\n", e.what());
    return 1;
  }
  return 0;
}
