#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::SettingsStore;
using tallow::test::ExitCodeAsOrdinaryUser;
using tallow::test::MakeFolders;
using tallow::test::ReadFile;
using tallow::test::Sandbox;
using tallow::test::TempFolder;
using tallow::test::WriteFile;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeFolders(sandbox_.configHome() + "/tallow"); }
  std::string Path() const { return SettingsStore::DefaultPath(); }

  Sandbox sandbox_;
};

TEST_F(SettingsStoreTest, LivesInTheConfigFolder) {
  EXPECT_EQ(Path(), sandbox_.configHome() + "/tallow/settings.ini");
}

TEST_F(SettingsStoreTest, IntegersRoundTripAsSigned32Bit) {
  {
    SettingsStore store(Path());
    EXPECT_TRUE(store.SetInt("Settings", "HiddenFiles", -1));
    EXPECT_TRUE(store.SetInt("Settings", "Low", INT32_MIN));
    EXPECT_TRUE(store.SetInt("Other", "Zero", 0));
  }
  SettingsStore reopened(Path());
  EXPECT_EQ(reopened.GetInt("Settings", "HiddenFiles"), -1);
  EXPECT_EQ(reopened.GetInt("Settings", "Low"), INT32_MIN);
  EXPECT_EQ(reopened.GetInt("Other", "Zero"), 0);
  // Missing keys and sections give nothing, so the caller's default applies.
  EXPECT_FALSE(reopened.GetInt("Settings", "Missing").has_value());
  EXPECT_FALSE(reopened.GetInt("Nowhere", "HiddenFiles").has_value());
  EXPECT_FALSE(reopened.GetString("Settings", "Missing").has_value());

  // A value stored as an unsigned 32-bit number reads back as the same bits.
  WriteFile(Path(), "[Settings]\nHiddenFiles=4294967295\nBad=12abc\n");
  SettingsStore handWritten(Path());
  EXPECT_EQ(handWritten.GetInt("Settings", "HiddenFiles"), -1);
  EXPECT_FALSE(handWritten.GetInt("Settings", "Bad").has_value());
}

TEST_F(SettingsStoreTest, AnyTextSurvivesAndTheFileStaysValid) {
  std::string everyByte;
  for (int b = 1; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  const std::string values[] = {
      "",
      " leading and trailing ",
      "two\nlines\r\n",
      "tab\tand back\\slash, \\x41 and \\s as text",
      "caf\xe9 \xff\xfe",          // not UTF-8 (a Latin-1 name)
      "\x01\x15\x7f control",      // what the text mask makes of some names
      "\xe6\x97\xa5\xe6\x9c\xac",  // UTF-8
      std::string("nul\0inside", 10),
      everyByte,
  };
  {
    SettingsStore store(Path());
    for (size_t i = 0; i < std::size(values); ++i) {
      ASSERT_TRUE(store.SetString("Text", "v" + std::to_string(i), values[i]));
    }
  }
  SettingsStore reopened(Path());
  for (size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(reopened.GetString("Text", "v" + std::to_string(i)), values[i]) << i;
  }

  // The file is valid UTF-8, and ordinary values read the same with GLib's
  // own key-file reader, so other tools can read it.
  std::string contents = ReadFile(Path());
  EXPECT_TRUE(g_utf8_validate(contents.data(), static_cast<gssize>(contents.size()), nullptr));
  GKeyFile* keys = g_key_file_new();
  ASSERT_TRUE(g_key_file_load_from_file(keys, Path().c_str(), G_KEY_FILE_NONE, nullptr));
  for (size_t i : {1, 2, 3, 6}) {
    gchar* text = g_key_file_get_string(keys, "Text", ("v" + std::to_string(i)).c_str(), nullptr);
    ASSERT_NE(text, nullptr) << i;
    EXPECT_EQ(std::string(text), values[i]) << i;
    g_free(text);
  }
  g_key_file_free(keys);
}

// Keys built from what users type (account keys with a server's port or an
// IPv6 address, dial-up entry names) must neither be refused nor break the
// file for the settings around them.
TEST_F(SettingsStoreTest, AnyKeyHasItsOwnValueAndTheFileStaysReadable) {
  const std::string keys[] = {
      "bob@[::1]:2121",
      "a=b",
      " leading blank",
      "trailing blank ",
      "#not a comment",
      "100% sure",
      "100%25 sure",  // must not meet "100% sure"
      "line\nbreak and \t tab",
      std::string("ctl\x01\n"),
      "caf\xe9",  // not UTF-8
      "\xe6\x97\xa5 UTF-8",
      "Mobile Broadband [O2]_DIAL_UP_PWD",
  };
  {
    SettingsStore store(Path());
    ASSERT_TRUE(store.SetInt("General", "SaveOnExit", 0));
    for (size_t i = 0; i < std::size(keys); ++i) {
      ASSERT_TRUE(store.SetInt("Keys", keys[i], static_cast<int32_t>(i) + 1)) << keys[i];
    }
  }
  SettingsStore reopened(Path());
  EXPECT_EQ(reopened.GetInt("General", "SaveOnExit"), 0);
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(reopened.GetInt("Keys", keys[i]), static_cast<int32_t>(i) + 1) << keys[i];
  }
  GKeyFile* file = g_key_file_new();
  EXPECT_TRUE(g_key_file_load_from_file(file, Path().c_str(), G_KEY_FILE_NONE, nullptr));
  g_key_file_free(file);
}

TEST_F(SettingsStoreTest, FileIsPrivateToItsOwner) {
  SettingsStore store(Path());
  ASSERT_TRUE(store.SetString("Nose", "Password", "scrambled"));
  struct stat st {};
  ASSERT_EQ(::stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsStoreTest, MissingOrGarbledFileGivesAnEmptyStore) {
  const std::string broken[] = {
      "",
      "no group line\nHiddenFiles=1\n",
      std::string("\0\x01\x02\xff garbage\n[", 14),
      "[Settings\nHiddenFiles=1\n",
  };
  for (const std::string& contents : broken) {
    WriteFile(Path(), contents);
    SettingsStore store(Path());
    EXPECT_FALSE(store.GetInt("Settings", "HiddenFiles").has_value());
    // Garbage is replaced by a good file at the next write.
    EXPECT_TRUE(store.SetInt("Settings", "HiddenFiles", 1));
    EXPECT_EQ(SettingsStore(Path()).GetInt("Settings", "HiddenFiles"), 1);
  }

  // Missing file, and a missing folder: created at the first write.
  std::filesystem::remove_all(sandbox_.configHome() + "/tallow");
  SettingsStore fresh(Path());
  EXPECT_FALSE(fresh.GetInt("Settings", "HiddenFiles").has_value());
  EXPECT_TRUE(fresh.SetInt("Settings", "HiddenFiles", 0));
  EXPECT_EQ(SettingsStore(Path()).GetInt("Settings", "HiddenFiles"), 0);
}

TEST_F(SettingsStoreTest, UnreadableFileIsNeitherReadNorReplaced) {
  const std::string original = "[Settings]\nHiddenFiles=1\n";
  WriteFile(Path(), original);
  ASSERT_EQ(::chmod(Path().c_str(), 0), 0);
  // Reachable, and even writable, for the ordinary user the check runs as.
  ASSERT_EQ(::chmod(sandbox_.configHome().c_str(), 0777), 0);
  ASSERT_EQ(::chmod((sandbox_.configHome() + "/tallow").c_str(), 0777), 0);

  const std::string path = Path();
  int code = ExitCodeAsOrdinaryUser([&] {
    SettingsStore store(path);
    if (store.GetInt("Settings", "HiddenFiles").has_value()) return 1;
    if (store.SetInt("Settings", "HiddenFiles", 0)) return 2;
    return 0;
  });
  EXPECT_EQ(code, 0);
  ASSERT_EQ(::chmod(Path().c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(Path()), original);

  // A folder where the file should be cannot be read either.
  TempFolder other;
  MakeFolders(other / "settings.ini");
  SettingsStore folder(other / "settings.ini");
  EXPECT_FALSE(folder.GetInt("Settings", "HiddenFiles").has_value());
  EXPECT_FALSE(folder.SetInt("Settings", "HiddenFiles", 0));
}

TEST_F(SettingsStoreTest, InterruptedWritesNeverLeaveAHalfWrittenFile) {
  // A child rewrites the store as fast as it can and is killed at varying
  // moments; each time the file must be complete: the marker written first
  // and a payload that checks itself.
  for (int round = 0; round < 24; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore store(Path());
      if (!store.SetInt("Check", "Marker", 42)) ::_exit(3);
      for (int i = 0;; ++i) {
        std::string body(100000 + (i % 13) * 7919, static_cast<char>('a' + i % 26));
        store.SetString("Check", "Payload", std::to_string(body.size()) + ":" + body + "$end");
      }
    }
    ::usleep(static_cast<useconds_t>(1000 + (round * 2377) % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;

    SettingsStore check(Path());
    auto marker = check.GetInt("Check", "Marker");
    auto payload = check.GetString("Check", "Payload");
    if (!marker) {
      // Killed before its first write ever reached the file.
      EXPECT_FALSE(std::filesystem::exists(Path())) << round;
      continue;
    }
    EXPECT_EQ(*marker, 42) << round;
    if (!payload) continue;  // killed before the first payload
    size_t colon = payload->find(':');
    ASSERT_NE(colon, std::string::npos) << round;
    size_t length = std::stoul(payload->substr(0, colon));
    EXPECT_EQ(payload->size(), colon + 1 + length + 4) << round;
    EXPECT_TRUE(payload->ends_with("$end")) << round;
  }
}

TEST(SettingsStorePathTest, APlainFileNameIsInTheCurrentFolder) {
  TempFolder folder;
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  bool written = SettingsStore("settings.ini").SetInt("S", "K", 7);
  std::filesystem::current_path(previous);
  EXPECT_TRUE(written);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "settings.ini"));
}

}  // namespace
