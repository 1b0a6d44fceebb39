// Everything of the shared asset-generator library in one include.
#pragma once
#include "assetgen/canvas.hpp"
#include "assetgen/draw.hpp"
#include "assetgen/image_io.hpp"
#include "assetgen/rng.hpp"
#include "assetgen/sheet.hpp"
