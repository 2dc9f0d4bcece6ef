/*
 * Carries out the atomic replacement with POSIX calls and turns a failed step into an Error with
 * the system's reason. Up to and including the rename, a failure removes the temporary file and
 * leaves the target as it was. An error after the rename means that the new contents are in place
 * but may not survive a power loss.
 */
#include "engine/assets/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Error.h"

namespace Engine {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
  throw Error(what + " '" + path.string() + "': " + std::strerror(error));
}

void WriteAll(int fd, std::string_view contents, const std::filesystem::path& path) {
  const char* data = contents.data();
  std::size_t left = contents.size();
  while (left > 0) {
    // write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
    // remaining 6.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // A signal arrived before anything was written, so the same bytes are offered again.
      if (errno == EINTR) {
        continue;
      }
      Fail("Could not write", path, errno);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

}  // namespace

std::filesystem::path TemporaryFileFor(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  // Appended, not swapped for the extension: "a.json" gives "a.json.tmp". It stays in the same
  // folder because rename cannot cross file systems.
  temp += ".tmp";
  return temp;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path temp = TemporaryFileFor(file);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("Could not create", temp, errno);
  }
  try {
    WriteAll(fd, contents, temp);
    if (::fsync(fd) != 0) {
      Fail("Could not flush", temp, errno);
    }
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    // Saved first, since unlink may overwrite errno.
    const int error = errno;
    ::unlink(temp.c_str());
    Fail("Could not close", temp, error);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    Fail("Could not replace", file, error);
  }
  std::filesystem::path folder = file.parent_path();
  // A bare file name has no parent path; its folder is the current one.
  if (folder.empty()) {
    folder = ".";
  }
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    Fail("Could not open the folder", folder, errno);
  }
  const int synced = ::fsync(dir);
  const int error = errno;
  ::close(dir);
  if (synced != 0) {
    Fail("Could not flush the folder", folder, error);
  }
}

}  // namespace Engine
