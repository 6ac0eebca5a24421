/*
 * Builds a complete PNG in memory and writes it to disk in one go. WritePng appends the signature,
 * then has Chunk frame the header, the palette, the pixel data and the end mark in that order,
 * which the format requires. Chunk relies on Crc for its checksum, and Put32 stores the big-endian
 * numbers. The file is opened only once all bytes are ready.
 */
#include "platform/png.h"

#include <cstdio>
#include <vector>

#include "platform/palette.h"
#include "platform/raster.h"

namespace {

// Table-driven CRC-32, low bit first. The result is not inverted here; Chunk does the final XOR.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
  Put32(out, static_cast<uint32_t>(body.size()));
  // The checksum covers type and body but not the length, so both are joined first.
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), body.begin(), body.end());
  out.insert(out.end(), typed.begin(), typed.end());
  Put32(out, Crc(typed.data(), typed.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(width));
  Put32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices
  Chunk(out, "IHDR", ihdr);
  std::vector<uint8_t> plte;
  for (const auto& c : Palette) plte.insert(plte.end(), c, c + 3);
  Chunk(out, "PLTE", plte);

  // Raw scanlines (filter 0) in stored deflate blocks: no compression library needed.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (width + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    // The mask keeps each index within the 16 palette entries.
    for (int x = 0; x < width; ++x) raw.push_back(pixels[static_cast<size_t>(y) * width + x] & 15);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // A stored block holds at most 65535 bytes: a 640 x 480 picture gives 480 * 641 = 307680 bytes,
  // so four full blocks and a last one of 45540. Empty data still gets one final block.
  for (size_t pos = 0; pos < raw.size() || pos == 0;) {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length is repeated with its bits inverted, as deflate demands.
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
    pos += n;
    if (last) break;
  }
  // Adler-32 of the scanlines alone, without the block headers.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Closing comes first so that it happens even after a short write; it can also report a failed
  // flush.
  return std::fclose(f) == 0 && ok;
}

bool WriteScreenPng(const std::string& path) { return WritePng(path, &Raster[0][0], ScreenWidth, ScreenHeight); }
