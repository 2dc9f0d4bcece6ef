#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// The file of a normalised content path ("templates/Wall.json") in the content folder `root`, with links resolved.
// Raises LoadError naming `contentPath` when a link leads outside the folder: content reads only what is in it. A path
// that does not exist is returned as it is, for the reader to report.
std::filesystem::path ContentFile(const std::filesystem::path& root, const std::string& contentPath);

}  // namespace Engine
