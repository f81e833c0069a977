#pragma once
// Shared set-up of the fuzz targets: a private asset folder that each input is written into, so
// the readers run exactly as the game calls them (by asset path), with logging off.
#include <cstddef>
#include <cstdint>
#include <string>

// The fuzz target's own asset folder (made and installed as the asset root on first use).
const std::string& FuzzAssetRoot();
// Writes the input as the asset `relative` (folders made as needed) and returns that path.
std::string FuzzWriteAsset(const std::string& relative, const uint8_t* data, size_t size);
