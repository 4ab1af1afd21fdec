/*
 * Checks how settings, secrets and files come through reopening, a killed writer, a broken file
 * and a failed write, and that obscured numbers keep their values and limits. Each test gets a new
 * temporary folder. Several write through a store, open the same path again as a later run would,
 * and compare what comes back.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "engine/storage/obscured.h"
#include "engine/storage/settings_store.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

class Storage : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(mkdtemp(folder.data()), nullptr); }
  void TearDown() override {
    // The listener that one test sets refers to that test's local vector, which is gone by now, so
    // it is dropped first. The store is closed before its folder is removed.
    Log::SetListener(nullptr);
    SettingsStore::Close();
    Files::Remove(folder);
  }

  std::string folder = testing::TempDir() + "storage-XXXXXX";
};

TEST_F(Storage, SettingsKeepTheirTypesAcrossRuns) {
  const std::string awkward("'); DROP TABLE settings; \0 é", 28);
  SettingsStore::Open(folder + "/new");
  SettingsStore::SetInt("number", -7);
  SettingsStore::SetString("digits", "007");
  SettingsStore::SetString("empty", "");
  SettingsStore::SetString(awkward, awkward);
  SettingsStore::SetInt("gone", 1);
  SettingsStore::DeleteKey("gone");

  SettingsStore::Open(folder + "/new");
  EXPECT_EQ(SettingsStore::GetInt("number"), -7);
  EXPECT_EQ(SettingsStore::GetString("digits"), "007");
  // A stored string is not converted, even when it reads as a number: the default 5 comes back,
  // not 7.
  EXPECT_EQ(SettingsStore::GetInt("digits", 5), 5);
  EXPECT_EQ(SettingsStore::GetString("empty", "default"), "");
  EXPECT_EQ(SettingsStore::GetString(awkward), awkward);
  EXPECT_FALSE(SettingsStore::HasKey("gone"));
}

TEST_F(Storage, CommittedSettingsSurviveAKillInMidWrite) {
  constexpr int kCommitted = 40;
  const std::string large(50'000, 'x');
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    SettingsStore::Open(folder);
    for (int n = 0;; ++n) {
      SettingsStore::SetString(std::to_string(n % (2 * kCommitted)), large);
      if (n == kCommitted) close(ready[1]);
    }
  }
  // The parent's copy must be closed too, or the read below would never see the end of the pipe.
  // It returns 0 once the child has closed its own end, after writing keys 0 to 40.
  close(ready[1]);
  char nothing = 0;
  EXPECT_EQ(read(ready[0], &nothing, 1), 0);
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  close(ready[0]);

  SettingsStore::Open(folder);
  // Compared inside EXPECT_TRUE so that a failure prints the key and not 50,000 characters.
  for (int n = 0; n <= kCommitted; ++n) EXPECT_TRUE(SettingsStore::GetString(std::to_string(n)) == large) << n;
}

TEST_F(Storage, ABrokenSettingsFileGivesOneLineAndAWorkingStore) {
  Files::Write(folder + "/settings.db", std::string(4096, '?'));
  std::vector<std::string> lines;
  Log::SetListener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  SettingsStore::Open(folder);
  SettingsStore::SetInt("n", 3);
  // The first opening reports the file and leaves a usable store in its place, so this one adds no
  // line.
  SettingsStore::Open(folder);
  EXPECT_EQ(SettingsStore::GetInt("n"), 3);
  EXPECT_THAT(lines, testing::ElementsAre(testing::HasSubstr(folder + "/settings.db")));
}

TEST_F(Storage, SecretsNeedThisInstallationsPrivateKey) {
  SettingsStore::Open(folder);
  SettingsStore::SetSecret("password", "hunter2-hunter2");
  SettingsStore::Open(folder);
  EXPECT_EQ(SettingsStore::GetSecret("password"), "hunter2-hunter2");
  EXPECT_EQ(fs::status(folder + "/install.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  for (const auto& file : fs::directory_iterator(folder)) {
    EXPECT_EQ(Files::Read(file.path())->find("hunter2"), std::string::npos) << file.path();
  }

  // The stored settings stay, but without the old key the secret reads as absent.
  Files::Remove(folder + "/install.key");
  SettingsStore::Open(folder);
  EXPECT_EQ(SettingsStore::GetSecret("password"), std::nullopt);
}

TEST_F(Storage, ObscuredValuesAreNotInPlainSight) {
  ObscuredStore::SetCryptoKey("one");
  ObscuredStore::SetString("key", "value");
  EXPECT_EQ(ObscuredStore::GetString("key"), "value");
  ObscuredStore::SetCryptoKey("two");
  EXPECT_EQ(ObscuredStore::GetString("key", "default"), "default");

  ObscuredInt gold = 1234;
  gold -= 1;
  EXPECT_EQ(gold, 1233);
  EXPECT_NE(std::bit_cast<int>(gold), 1233);

  // An absurd cost stops at the number's end instead of wrapping round.
  ObscuredInt large = INT_MAX;
  large -= -5;
  EXPECT_EQ(large, INT_MAX);
  // INT_MAX * -2 is -4294967294, below the range of int, so the result stops at INT_MIN.
  large *= -2;
  EXPECT_EQ(large, INT_MIN);
  EXPECT_EQ(large--, INT_MIN);
  EXPECT_EQ(large, INT_MIN);
  ObscuredLong coins = INT64_MIN + 3;
  coins -= 10;
  EXPECT_EQ(coins, INT64_MIN);
  ObscuredFloat share = 0.5f;
  share -= 0.25f;
  EXPECT_EQ(share, 0.25f);
}

TEST_F(Storage, NamesNeverLeaveTheirFolder) {
  for (const char* name : {"", "..", "../a", "a/../../b", "a/..", "/etc/passwd", "..\\a"}) {
    EXPECT_THROW(Files::Inside(folder, name), FileError) << name;
  }
  // Two dots inside a longer name are no step upwards, so this one is accepted.
  const std::string path = Files::Inside(folder, "pet/a..b");
  Files::Write(path, "first, longer");
  Files::Write(path, "second");
  EXPECT_EQ(Files::Read(folder + "/pet/a..b"), "second");
}

TEST_F(Storage, AFailedWriteLeavesNothingBehindAndIsNotAFullDisk) {
  // This makes taken a folder with a file in it, so the write to that same path has to fail.
  Files::Write(folder + "/taken/file", "");
  try {
    Files::Write(folder + "/taken", "bytes");
    FAIL();
  } catch (const FileError& error) {
    EXPECT_FALSE(error.IsDiskFull());
  }
  // Only taken may be left; a leftover partial file beside it would make this 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  EXPECT_TRUE(FileError(ENOSPC, std::generic_category()).IsDiskFull());
}

}  // namespace
}  // namespace vorn
