#pragma once
// Test fixtures: a temporary folder that is removed with everything in it, and
// a sandbox that points the device root and the XDG folders at temporary
// folders for the life of a test.
#include <functional>
#include <string>

namespace tallow::test {

class TempFolder {
 public:
  TempFolder();
  // A folder below `parent` instead of the system's temporary folder.
  explicit TempFolder(const std::string& parent);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // POSIX path of the folder, without a trailing "/".
  const std::string& path() const { return path_; }
  // path() + "/" + relative
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Sets TALLOW_DEVICE_ROOT, XDG_CONFIG_HOME and XDG_DATA_HOME to fresh folders
// and restores the previous values on destruction.
class Sandbox {
 public:
  Sandbox();
  // The same, with the device root made below `deviceParent` (for tests that
  // need a file system with a particular feature, such as extended attributes).
  explicit Sandbox(const std::string& deviceParent);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& deviceRoot() const { return device_.path(); }
  const std::string& configHome() const { return config_.path(); }
  const std::string& dataHome() const { return data_.path(); }
  // POSIX path of a device path relative to the device root ("a/b.txt").
  std::string Device(const std::string& relative) const { return device_ / relative; }

 private:
  TempFolder device_, config_, data_;
  struct Saved;
  Saved* saved_;
};

// Small file helpers for fixtures (POSIX paths).
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
void MakeFolders(const std::string& path);

// Runs `body` in a forked child and returns its result as the child's exit
// code (-1 when the child did not exit normally). When the test runs as root,
// the child first becomes user and group 65534 ("nobody"), so permission
// checks apply as they do for an ordinary user; the caller makes the paths it
// needs reachable for that user.
int ExitCodeAsOrdinaryUser(const std::function<int()>& body);

}  // namespace tallow::test
