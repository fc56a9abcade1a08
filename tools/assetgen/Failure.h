// The one error the generator reports: an asset that cannot be made, with the reason.
#pragma once

#include <stdexcept>
#include <string>

namespace assetgen {

// Thrown while drawing a frame; the atlas or file being made is named where it is caught.
class AssetFailure : public std::runtime_error {
public:
    explicit AssetFailure(const std::string& reason)
        : std::runtime_error(reason)
    {
    }
};

} // namespace assetgen
