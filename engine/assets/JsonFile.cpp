/*
 * Loads a JSON file into memory under a size limit and hands the text to ParseJson, and formats
 * values for writing. The file is checked by path before it is opened and again through its
 * descriptor, and each failure becomes a LoadError carrying the display name.
 */
#include "engine/assets/JsonFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/assets/LoadError.h"

namespace Engine {
namespace {

// Rounds up, so a file one byte over the limit is reported as 17 MB against 16 MB rather than as
// equal to it: (16777217 + 1048575) >> 20 = 17.
std::string Megabytes(std::uint64_t bytes) {
  return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Only a regular file is read: a link to a device or a pipe would otherwise be read until memory runs out, or block.
void CheckKind(const struct stat& info, const std::string& displayName) {
  if (S_ISDIR(info.st_mode)) {
    throw LoadError(displayName, "", "expected a file, found a folder");
  }
  if (!S_ISREG(info.st_mode)) {
    throw LoadError(displayName, "", "expected a regular file, found a device, a pipe or a socket");
  }
  if (static_cast<std::uint64_t>(info.st_size) > MaxJsonFileSize) {
    throw LoadError(displayName, "",
                    "the file is " + Megabytes(static_cast<std::uint64_t>(info.st_size)) + ", more than the " +
                        Megabytes(MaxJsonFileSize) + " a file of the game may have");
  }
}

}  // namespace

Json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    throw LoadError(displayName, "", std::string("cannot read the file: ") + std::strerror(errno));
  }
  CheckKind(info, displayName);
  // O_NONBLOCK keeps the open from waiting for a writer if the path has become a pipe since the
  // check above.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    throw LoadError(displayName, "", std::string("cannot read the file: ") + std::strerror(errno));
  }
  std::string text;
  try {
    if (::fstat(fd, &info) != 0) {
      throw LoadError(displayName, "", std::string("cannot read the file: ") + std::strerror(errno));
    }
    CheckKind(info, displayName);  // what was opened, should the path have changed since
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t size = 0;
    for (;;) {
      // The reported size is only a first guess. A full buffer grows by 4096 bytes until a read
      // returns 0, so a file of unchanged size takes one extra read to find its end, and a growing
      // one cannot push the buffer more than 4096 bytes past the limit.
      if (size == text.size()) {
        if (text.size() > MaxJsonFileSize) {
          throw LoadError(displayName, "",
                          "the file grew past the " + Megabytes(MaxJsonFileSize) + " a file of the game may have");
        }
        text.resize(text.size() + 4096);
      }
      const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got < 0) {
        throw LoadError(displayName, "", std::string("reading the file failed: ") + std::strerror(errno));
      }
      if (got == 0) {
        break;
      }
      size += static_cast<std::size_t>(got);
    }
    // Drops the unread tail, whose zero bytes would otherwise reach the parser.
    text.resize(size);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return ParseJson(text, displayName);
}

std::string FormatJson(const Json& value) {
  return value.dump(2) + "\n";
}

}  // namespace Engine
