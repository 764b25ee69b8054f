/*
 * Temporary folders are made with mkdtemp and removed with everything in them. A Sandbox points
 * three environment variables at three such folders and puts the old values back when it is
 * destroyed. WriteFile, ReadFile and MakeFolders are small file helpers that throw on failure.
 * ExitCodeAsOrdinaryUser forks, gives up root in the child and hands back the child's exit code.
 */
#include "tests/support/TempFolder.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace tallow::test {
namespace fs = std::filesystem;

TempFolder::TempFolder() : TempFolder(fs::temp_directory_path().string()) {}

TempFolder::TempFolder(const std::string& parent) {
  // mkdtemp replaces the six trailing X's with a unique suffix, writing into pattern's own buffer,
  // so made points into pattern.
  std::string pattern = (fs::path(parent) / "tallow-test-XXXXXX").string();
  char* made = ::mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Read-only files and folders must not keep the folder alive.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // This runs even when the loop stopped early on an error, so as much as possible is still
  // removed.
  fs::remove_all(path_, ec);
}

struct Sandbox::Saved {
  std::optional<std::string> device, config, data;
};

namespace {
// Keeps "unset" apart from "set to an empty string", so Restore can tell unsetenv from setenv.
std::optional<std::string> Get(const char* name) {
  const char* v = ::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}
void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}
}  // namespace

Sandbox::Sandbox() : Sandbox(fs::temp_directory_path().string()) {}

Sandbox::Sandbox(const std::string& deviceParent)
    : device_(deviceParent),
      saved_(new Saved{Get("TALLOW_DEVICE_ROOT"), Get("XDG_CONFIG_HOME"), Get("XDG_DATA_HOME")}) {
  ::setenv("TALLOW_DEVICE_ROOT", device_.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  ::setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
}

Sandbox::~Sandbox() {
  Restore("TALLOW_DEVICE_ROOT", saved_->device);
  Restore("XDG_CONFIG_HOME", saved_->config);
  Restore("XDG_DATA_HOME", saved_->data);
  delete saved_;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void MakeFolders(const std::string& path) { fs::create_directories(path); }

// Gives -1 when fork fails, the same as when the child does not exit normally.
int ExitCodeAsOrdinaryUser(const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0) {
      // setgroups and setresgid must come while the process is still root, because after setresuid
      // the process can no longer change its groups.
      bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                     ::setresuid(kNobody, kNobody, kNobody) == 0;
      // Exit code 125 tells the caller that dropping root failed and that body never ran.
      if (!dropped) ::_exit(125);
    }
    ::_exit(body());
  }
  int status = 0;
  // Gives -1 when waitpid fails or the child was ended by a signal.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace tallow::test
