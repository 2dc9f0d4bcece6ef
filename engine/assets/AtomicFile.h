#pragma once
#include <filesystem>
#include <string_view>

namespace Engine {

// Replaces `file` with `contents` so that a crash or power loss leaves either the old or the new file, never a part:
// a temporary file in the same folder ("<name>.tmp") is written, flushed to disk and closed with its result checked,
// renamed over the file, and the folder is flushed so that the rename itself lasts. Raises Error with the reason.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

// The temporary file WriteFileAtomically uses for `file`; readers ignore a leftover one.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

}  // namespace Engine
