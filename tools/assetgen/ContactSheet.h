// Review sheets: every picture of a job on one page, each with its name under it.
#pragma once

#include "Picture.h"

#include <map>
#include <string>

namespace assetgen {

// Pictures are shown at most at natural size, shrunk to fit their cell, on a checkerboard.
[[nodiscard]] Picture contactSheet(const std::string& title, const std::map<std::string, Picture>& pictures);

} // namespace assetgen
