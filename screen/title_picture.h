#pragma once
#include <cstddef>
#include <cstdint>

// The title picture, 263 x 257 pixels in the planar image format, part of the program.
inline constexpr std::size_t PausePictureSize = 33930;
extern const uint8_t PausePicture[PausePictureSize];
