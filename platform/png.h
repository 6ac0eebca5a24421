#pragma once
#include <cstdint>
#include <string>

// Writes an image of colour numbers 0..15 (one byte per pixel, row by row) as a
// palette PNG in the standard colours. Returns false when the file cannot be written.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height);
// The whole raster.
bool WriteScreenPng(const std::string& path);
