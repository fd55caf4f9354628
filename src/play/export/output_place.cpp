#include "play/export/output_place.hpp"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <cerrno>
#include <system_error>

namespace textshow::play {

namespace {

namespace fs = std::filesystem;

// As many as the kernel follows before it gives up with ELOOP.
constexpr int MAX_LINKS_FOLLOWED = 40;

// A link of /proc, such as /proc/self/fd/1, names a file that a process has
// open, perhaps to append to, rather than a place to put a new file.
bool in_proc(const fs::path& link) {
  const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
  struct statfs status {};
  return ::statfs(folder.c_str(), &status) == 0 && status.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

std::optional<fs::path> replaced_file(const std::string& path) {
  fs::path file(path);
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
      return file;  // a new file, or one that cannot be made: creating it says why
    }
    if (!S_ISLNK(status.st_mode)) {
      return S_ISREG(status.st_mode) ? std::optional(file) : std::nullopt;
    }
    if (links == MAX_LINKS_FOLLOWED) {
      throw std::system_error(ELOOP, std::generic_category(), "cannot write " + path);
    }
    if (in_proc(file)) {
      return std::nullopt;
    }
    std::error_code error;
    const fs::path target = fs::read_symlink(file, error);
    if (error) {
      throw std::system_error(error, "cannot write " + path);
    }
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
}

}  // namespace textshow::play
