#pragma once

// Writing a MemoryRaster as a PNG file: 8-bit RGB, filter type 0, the image data compressed
// with zlib.

#include "graph/plot/plotmemory.h"

#include <string>

// The bytes of a PNG image of the raster. A raster of zero width or height gives a 1 x 1 black
// image, since PNG has no empty images.
std::string encodePng(const MemoryRaster &raster);

// Writes encodePng(raster) to path with rt::saveFile (runtime/filesave.h). Throws EFCreateError
// (an rt::EFSaveError) when it cannot be written.
void writePng(const std::string &path, const MemoryRaster &raster);
