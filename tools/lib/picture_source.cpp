/*
 * Turns the hand-written text sources of the symbol pictures and the title into the byte images
 * the game holds, stopping at the first error in a source. The text is cut into numbered lines, a
 * parser fills plain structures that own their strings, and drawing or encoding follows as a
 * separate step. Both the encoder and the title drawing work on the game's own raster: a picture
 * is copied to its top left corner and the result is read back from there. That raster is shared
 * state, so either step overwrites what stood in that corner.
 */
#include "tools/lib/picture_source.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/cp437.h"
#include "platform/raster.h"

// The cast makes the product a size_t, so it is not worked out in int.
Picture::Picture(int width, int height, uint8_t colour)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, colour) {}

// The range test on x matters as much as the one on y: in a picture 16 wide, x = 16, y = 2 would
// give index 48, which is the pixel x = 0, y = 3.
void Picture::Set(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  Pixels[static_cast<size_t>(y) * Width + x] = colour;
}

namespace {

// Puts the picture at the top left of the screen, for the raster's operations.
void ShowOnRaster(const Picture& picture) {
  // Cut to the screen; raster pixels beyond the picture keep what they had, so callers must read
  // back no more than the picture's own area.
  for (int y = 0; y < picture.Height && y < ScreenHeight; ++y)
    for (int x = 0; x < picture.Width && x < ScreenWidth; ++x) PutPixel(x, y, picture.At(x, y));
}

// The source text as numbered lines, without line ends ("\n" or "\r\n").
struct SourceLines {
  // Views into the caller's text, which must outlive this object.
  std::vector<std::string_view> Lines;
  explicit SourceLines(std::string_view text) {
    // A line end at the very end of the text starts no further line: "a\nb\n" gives two lines, and
    // an empty text gives none.
    while (!text.empty()) {
      size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      Lines.push_back(line);
      // The last line had no line end, so nothing is left to cut off.
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }
};

[[noreturn]] void Fail(size_t lineIndex, const std::string& what) {
  throw PictureSourceError("line " + std::to_string(lineIndex + 1) + ": " + what);
}

// A line that gets past this test holds something other than blanks and tabs, so Words finds at
// least one word in it and the parsers may read words[0] unchecked.
bool IsCommentOrBlank(std::string_view line) {
  size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// The line split at blanks; `rest` receives everything after the first `words` words.
std::vector<std::string_view> Words(std::string_view line, size_t words = SIZE_MAX,
                                    std::string_view* rest = nullptr) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (out.size() < words) {
    i = line.find_first_not_of(' ', i);
    if (i == std::string_view::npos) break;
    size_t end = line.find(' ', i);
    out.push_back(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
    i = end == std::string_view::npos ? line.size() : end;
  }
  if (rest) {
    // exactly one blank separates the last word from the rest, which keeps its own blanks
    *rest = i < line.size() ? line.substr(i + 1) : std::string_view{};
  }
  return out;
}

// The whole word must be the number: "12x", "+5" and an empty word give nullopt, while "-3" is
// accepted. A value too large for int is refused as well.
std::optional<int> ToInt(std::string_view word) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

int IntIn(std::string_view word, int low, int high, size_t lineIndex, const char* what) {
  std::optional<int> value = ToInt(word);
  // Both ends are allowed. The test for a missing value comes first, because the other two read
  // the value.
  if (!value || *value < low || *value > high)
    Fail(lineIndex, std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not \"" + std::string(word) + "\"");
  return *value;
}

uint8_t ColourIn(std::string_view word, size_t lineIndex) {
  return static_cast<uint8_t>(IntIn(word, 0, 15, lineIndex, "a colour"));
}

}  // namespace

// ---- Symbol pictures ---------------------------------------------------------

std::vector<SymbolPicture> ParseSymbolSource(std::string_view text) {
  SourceLines source(text);
  const auto& lines = source.Lines;
  // Colour of each possible byte, -1 while it has none. Text bytes are cast to unsigned char
  // before they index it, since a plain char may be negative.
  std::array<int, 256> legend;
  legend.fill(-1);
  // Made at full size at once, so pictures may come in any order in the source and each lands at
  // its own index.
  std::vector<SymbolPicture> pictures(SymbolSets * SymbolsPerSet);
  std::vector<bool> seen(pictures.size(), false);

  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (IsCommentOrBlank(line)) continue;
    std::string_view rest;
    std::vector<std::string_view> words = Words(line, 3, &rest);
    if (words[0] == "colour") {
      // The character must be a single byte, so a character that takes several bytes in UTF-8 is
      // refused. A blank cannot be given a colour, because the line is split at blanks.
      if (words.size() < 3 || words[1].size() != 1)
        Fail(i, "expected \"colour <character> <colour number> [name]\"");
      auto c = static_cast<unsigned char>(words[1][0]);
      if (legend[c] >= 0) Fail(i, "the character '" + std::string(words[1]) + "' has a colour already");
      legend[c] = ColourIn(words[2], i);
    } else if (words[0] == "picture") {
      if (words.size() < 3) Fail(i, "expected \"picture <set> <symbol> <name>\"");
      int set = IntIn(words[1], 0, SymbolSets - 1, i, "the set");
      int symbol = IntIn(words[2], 0, SymbolsPerSet - 1, i, "the symbol");
      // Set 1, symbol 3 gives index 13; the check for missing pictures at the end divides it back
      // into 1 and 3.
      size_t index = static_cast<size_t>(set * SymbolsPerSet + symbol);
      if (seen[index])
        Fail(i, "picture " + std::to_string(set) + " " + std::to_string(symbol) + " comes twice");
      seen[index] = true;
      SymbolPicture& picture = pictures[index];
      picture.Set = set;
      picture.Symbol = symbol;
      picture.Name = std::string(rest);
      // Starts out filled with the hidden row's colour; the source gives rows 0 to 14, so row 15
      // keeps it.
      picture.Image = Picture(SymbolSize, SymbolSize, SymbolHiddenRowColour);
      for (int y = 0; y < SymbolSourceRows; ++y) {
        // The rows are read straight from the lines, without the comment test, so a row may begin
        // with '#' and no comment or blank line may stand between them.
        size_t r = i + 1 + static_cast<size_t>(y);
        if (r >= lines.size())
          Fail(r, "the picture ends after " + std::to_string(y) + " of its " +
                      std::to_string(SymbolSourceRows) + " rows");
        std::string_view row = lines[r];
        if (row.size() != SymbolSize)
          Fail(r, "a picture row has " + std::to_string(SymbolSize) + " characters, this one " +
                      std::to_string(row.size()));
        for (int x = 0; x < SymbolSize; ++x) {
          // Only colour lines above the picture count, since the legend is filled while the source
          // is read.
          int colour = legend[static_cast<unsigned char>(row[x])];
          if (colour < 0)
            Fail(r, "the character '" + std::string(1, row[x]) + "' in column " +
                        std::to_string(x + 1) + " has no colour line before it");
          picture.Image.Set(x, y, static_cast<uint8_t>(colour));
        }
      }
      // Steps over the rows; the loop's own step passes the heading. A heading at index 10 has its
      // rows at 11 to 25, and reading goes on at 26.
      i += SymbolSourceRows;
    } else {
      Fail(i, "expected a \"colour\" or \"picture\" line, a comment or a blank line");
    }
  }
  // Runs only after the whole source is read, so the error names a picture and not a line.
  for (size_t index = 0; index < seen.size(); ++index)
    if (!seen[index])
      throw PictureSourceError("picture " + std::to_string(index / SymbolsPerSet) + " " +
                               std::to_string(index % SymbolsPerSet) + " is missing");
  return pictures;
}

std::vector<uint8_t> MakeSymbolFile(const std::vector<SymbolPicture>& pictures) {
  std::vector<uint8_t> file;
  file.reserve(pictures.size() * SymbolRecordSize);
  for (const SymbolPicture& picture : pictures) {
    std::vector<uint8_t> image = EncodePlanarImage(picture.Image);
    // Takes 128 bytes whatever the image holds, so each picture must encode to at least that many.
    // At 16 x 16 the image has 4 + 16 * 4 * 2 + 2 = 134 bytes; the cut drops the last two planes
    // of the hidden row and the two closing zeros.
    file.insert(file.end(), image.begin(), image.begin() + SymbolRecordSize);
  }
  return file;
}

// ---- The planar image format ----------------------------------------------------

std::vector<uint8_t> EncodePlanarImage(const Picture& picture) {
  // The game's own GetImage makes the format, from the picture laid on the raster.
  if (picture.Width < 1 || picture.Height < 1 || picture.Width > ScreenWidth || picture.Height > ScreenHeight)
    throw PictureSourceError("a picture of " + std::to_string(picture.Width) + " x " +
                             std::to_string(picture.Height) + " pixels does not fit the screen");
  // The size was checked first because the copy cuts silently at the screen's edge, and GetImage
  // would then read pixels that are not the picture's.
  ShowOnRaster(picture);
  std::vector<uint8_t> image(ImageSize(0, 0, picture.Width - 1, picture.Height - 1));
  GetImage(0, 0, picture.Width - 1, picture.Height - 1, image.data());
  return image;
}

// ---- The title picture ---------------------------------------------------------------

TitleSource ParseTitleSource(std::string_view text) {
  SourceLines source(text);
  const auto& lines = source.Lines;
  TitleSource title;
  bool sized = false;

  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (IsCommentOrBlank(line)) continue;
    std::string_view rest;
    // The line is split twice: here with a limit, so that a text keeps its inner blanks in the
    // rest, and below into all its words, for keys with a fixed number of arguments.
    std::vector<std::string_view> words = Words(line, 2, &rest);
    std::string_view key = words[0];
    std::vector<std::string_view> args = Words(line);
    args.erase(args.begin());
    // Must run before args is indexed; it throws on too few and on too many arguments.
    auto need = [&](size_t count, const char* form) {
      if (args.size() != count) Fail(i, std::string("expected \"") + form + "\"");
    };
    if (key == "size") {
      need(2, "size <width> <height>");
      title.Width = IntIn(args[0], 1, 4096, i, "the width");
      title.Height = IntIn(args[1], 1, 4096, i, "the height");
      sized = true;
    } else if (key == "ground") {
      need(1, "ground <colour>");
      title.Ground = ColourIn(args[0], i);
    } else if (key == "word") {
      need(1, "word <letters>");
      title.Word = std::string(args[0]);
    } else if (key == "word-top") {
      need(1, "word-top <row>");
      title.WordTop = IntIn(args[0], 0, 4095, i, "the row");
    } else if (key == "letter-colour") {
      need(1, "letter-colour <colour>");
      title.LetterColour = ColourIn(args[0], i);
    } else if (key == "shadow-colour") {
      need(1, "shadow-colour <colour>");
      title.ShadowColour = ColourIn(args[0], i);
    } else if (key == "shadow-offset") {
      need(2, "shadow-offset <right> <down>");
      title.ShadowDx = IntIn(args[0], -64, 64, i, "the offset");
      title.ShadowDy = IntIn(args[1], -64, 64, i, "the offset");
    } else if (key == "letter-gap") {
      need(1, "letter-gap <pixels>");
      title.LetterGap = IntIn(args[0], -64, 64, i, "the gap");
    } else if (key == "kern") {
      need(2, "kern <two letters> <pixels>");
      if (args[0].size() != 2) Fail(i, "a kerning pair is two letters");
      // Pairs are added without a search for an earlier one; Kerning uses the first that matches.
      title.Kerning.emplace_back(std::string(args[0]), IntIn(args[1], -64, 64, i, "the kerning"));
    } else if (key == "text-colour") {
      need(1, "text-colour <colour>");
      title.TextColour = ColourIn(args[0], i);
    } else if (key == "line") {
      if (words.size() < 2) Fail(i, "expected \"line <top row> <text>\"");
      // The text is what follows the single blank after the row number, so further blanks there
      // become part of it and shift the centring.
      title.Lines.push_back({IntIn(words[1], 0, 4095, i, "the row"), std::string(rest)});
    } else if (key == "letter") {
      need(1, "letter <character>");
      if (args[0].size() != 1) Fail(i, "a letter is one character");
      TitleLetter letter;
      letter.Character = args[0][0];
      for (const TitleLetter& other : title.Letters)
        if (other.Character == letter.Character) Fail(i, "the letter " + std::string(args[0]) + " comes twice");
      size_t r = i + 1;
      // Only an empty line or the end of the text closes a letter. Comments are not recognised
      // here, as '#' is ink, and a line of blanks fails the test on its characters.
      for (; r < lines.size() && !lines[r].empty(); ++r) {
        std::string_view row = lines[r];
        if (row.find_first_not_of("#.") != std::string_view::npos)
          Fail(r, "a letter row holds only '#' (ink) and '.' (ground)");
        if (!letter.Rows.empty() && row.size() != letter.Rows[0].size())
          Fail(r, "every row of a letter has the width of its first row");
        letter.Rows.emplace_back(row);
      }
      if (letter.Rows.empty()) Fail(i, "the letter has no rows");
      // The drawing takes the word's height from the first letter and indexes each letter's rows
      // with it, so heights must agree.
      if (!title.Letters.empty() && letter.Rows.size() != title.Letters[0].Rows.size())
        Fail(i, "every letter has the height of the first one (" +
                    std::to_string(title.Letters[0].Rows.size()) + " rows)");
      title.Letters.push_back(std::move(letter));
      // The loop's own step then passes the empty line that closed the letter.
      i = r;
    } else {
      Fail(i, "unknown line \"" + std::string(key) + "\"");
    }
  }
  if (!sized) throw PictureSourceError("the \"size\" line is missing");
  // Found here, a missing letter stops the source before any drawing. It also means that a word
  // that is not empty comes with at least one letter, whose height RenderTitle reads.
  for (char c : title.Word) {
    bool found = false;
    for (const TitleLetter& letter : title.Letters) found = found || letter.Character == c;
    if (!found) throw PictureSourceError(std::string("the word needs the letter ") + c + ", which has no drawing");
  }
  return title;
}

namespace {

const TitleLetter& LetterOf(const TitleSource& title, char c) {
  for (const TitleLetter& letter : title.Letters)
    if (letter.Character == c) return letter;
  throw PictureSourceError(std::string("no drawing of the letter ") + c);
}

// Extra pixels between two neighbours, negative to move them closer; order counts, so "AV" says
// nothing about "VA".
int Kerning(const TitleSource& title, char a, char b) {
  for (const auto& [pair, pixels] : title.Kerning)
    if (pair[0] == a && pair[1] == b) return pixels;
  return 0;
}

// Both corners are included, so in a picture 320 wide x2 may be 319 at most.
void CheckInside(const TitleSource& title, int x1, int y1, int x2, int y2, const std::string& what) {
  if (x1 < 0 || y1 < 0 || x2 >= title.Width || y2 >= title.Height)
    throw PictureSourceError(what + " does not fit into the " + std::to_string(title.Width) + " x " +
                             std::to_string(title.Height) + " picture");
}

}  // namespace

Picture RenderTitle(const TitleSource& title) {
  Picture picture(title.Width, title.Height, title.Ground);

  // The word: the left edge of every letter, then shadow and letters centred together.
  std::vector<int> left;
  int width = 0;
  for (size_t i = 0; i < title.Word.size(); ++i) {
    // The gap stands only between letters. Two letters 10 wide with gap 4 and kerning -2 have left
    // edges 0 and 12, and the width is 22.
    if (i > 0) width += title.LetterGap + Kerning(title, title.Word[i - 1], title.Word[i]);
    left.push_back(width);
    width += static_cast<int>(LetterOf(title, title.Word[i]).Rows[0].size());
  }
  if (!title.Word.empty()) {
    const int height = static_cast<int>(title.Letters[0].Rows.size());
    const int shadowLeft = std::min(0, title.ShadowDx), shadowRight = std::max(0, title.ShadowDx);
    // Centres word and shadow as one block. With picture width 100, word width 22 and shadow 3 to
    // the right, x0 = (100 - 25) / 2 = 37; with the shadow 3 to the left, x0 = 37 + 3 = 40. Either
    // way the block covers columns 37 to 61.
    const int x0 = (title.Width - (width + shadowRight - shadowLeft)) / 2 - shadowLeft;
    const int y0 = title.WordTop;
    CheckInside(title, x0 + shadowLeft, y0 + std::min(0, title.ShadowDy), x0 + width - 1 + shadowRight,
                y0 + height - 1 + std::max(0, title.ShadowDy), "the word");
    auto draw = [&](int dx, int dy, uint8_t colour) {
      for (size_t i = 0; i < title.Word.size(); ++i) {
        const TitleLetter& letter = LetterOf(title, title.Word[i]);
        for (int y = 0; y < height; ++y)
          for (size_t x = 0; x < letter.Rows[y].size(); ++x)
            if (letter.Rows[y][x] == '#')
              picture.Set(x0 + left[i] + static_cast<int>(x) + dx, y0 + y + dy, colour);
      }
    };
    // The whole shadow goes first, so that no letter's shadow falls on its neighbour; ground
    // pixels of a letter draw nothing, and the shadow shows through them.
    draw(title.ShadowDx, title.ShadowDy, title.ShadowColour);
    draw(0, 0, title.LetterColour);
  }

  // The lines of text, centred, in the game's 8 x 8 font, drawn by the raster.
  ShowOnRaster(picture);
  SetColor(title.TextColour);
  // Makes the point given to OutTextXY the top left corner of the text, which the centring and the
  // check below count on.
  SetTextJustify(LeftText, TopText);
  for (const TitleLine& line : title.Lines) {
    // Converted before measuring, since a character outside ASCII takes several bytes in UTF-8 but
    // one in code page 437.
    const std::string bytes = Cp437(line.Text);
    const int w = TextWidth(bytes);
    const int x0 = (title.Width - w) / 2;
    // Also catches a text that is too long: with width 100 and w = 104, x0 is -2. With w = 101 the
    // division gives 0, and the right edge, 100, fails instead.
    CheckInside(title, x0, line.Top, x0 + w - 1, line.Top + 7, "the line \"" + line.Text + "\"");
    OutTextXY(x0, line.Top, bytes);
  }
  // The text exists only on the raster until this copy brings it back into the picture.
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) picture.Set(x, y, static_cast<uint8_t>(GetPixel(x, y)));
  return picture;
}

std::string TitlePictureSource(const std::vector<uint8_t>& image) {
  std::ostringstream out;
  out << "// Made by make_title_picture from assets/title.txt; edit that file instead.\n"
         "#include \"screen/title_picture.h\"\n\n"
         "const uint8_t PausePicture[PausePictureSize] = {\n";
  static const char* const Hex = "0123456789ABCDEF";
  for (size_t i = 0; i < image.size(); ++i) {
    if (i % 16 == 0) out << "   ";
    // High half first: the byte 167 becomes 0xA7.
    out << " 0x" << Hex[image[i] >> 4] << Hex[image[i] & 15] << ',';
    // Ends a full row of 16 and also a shorter last one: 20 bytes give rows of 16 and 4.
    if (i % 16 == 15 || i + 1 == image.size()) out << '\n';
  }
  out << "};\n";
  return out.str();
}

// ---- Files ----------------------------------------------------------------------------

std::string ReadTextFile(const std::string& path) {
  // Binary mode hands over the bytes as stored; SourceLines deals with both kinds of line end.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PictureSourceError("cannot open " + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw PictureSourceError("cannot read " + path);
  return text.str();
}

void WriteBinaryFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing writes out what is still buffered, so the test must come after it to notice a full
  // disk. The same test catches a file that could not be opened.
  out.close();
  if (!out) throw PictureSourceError("cannot write " + path);
}
