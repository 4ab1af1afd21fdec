/*
 * Keeps integers and texts in a map that mirrors an SQLite table. `Open` fills the map from the
 * file, reads use the map alone, and each change goes to the map first and then through `commit`.
 * When there is no usable database, `commit` does nothing and the map carries on by itself.
 * Secrets and obscured texts are ordinary text entries in the same table, sealed under two
 * different keys.
 */
#include "engine/storage/settings_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <variant>

#include "engine/base/log.h"
#include "engine/storage/crypto.h"
#include "engine/storage/files.h"

namespace vorn {
namespace {

using Value = std::variant<int, std::string>;
using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

constexpr const char* kDatabaseName = "settings.db";
constexpr const char* kKeyName = "install.key";
constexpr int kBusyTimeoutMs = 1000;
// With a write-ahead log a commit survives the process being killed, and does not wait for the disk.
constexpr const char* kSetUp =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA secure_delete = ON;"
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value)";

/// Reads are served from memory; writes go there and to the file.
struct Store {
  // The transparent comparison lets a `string_view` be looked up without building a string.
  std::map<std::string, Value, std::less<>> values;
  // Null means that values live in memory only.
  Database database{nullptr, sqlite3_close};
  std::string folder;
  // Empty until `installKey` first needs it.
  std::string installKey;
  std::string obscuringKey = Crypto::Sha256("");
};

Store& store() {
  static Store instance;
  return instance;
}

std::string databasePath() { return Files::Inside(store().folder, kDatabaseName); }

// Gives an empty statement when the SQL cannot be prepared, as when the table lacks a column it
// names.
Statement prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(store().database.get(), sql, -1, &statement, nullptr);
  return {statement, sqlite3_finalize};
}

// The text is fetched before its length, because fetching may convert the value and change its
// size. Using the length keeps any NUL inside the text, and an SQL NULL reads as empty.
std::string columnText(const Statement& row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
  return text != nullptr ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
}

/// Opens the file and reads all of it. Returns SQLite's result code.
int load() {
  sqlite3* database = nullptr;
  int result = sqlite3_open(databasePath().c_str(), &database);
  // SQLite usually hands out a handle even when opening fails, and that one has to be closed too.
  store().database.reset(database);
  if (result == SQLITE_OK) result = sqlite3_busy_timeout(database, kBusyTimeoutMs);
  if (result == SQLITE_OK) result = sqlite3_exec(database, kSetUp, nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return result;

  const Statement row = prepare("SELECT key, value FROM settings");
  // The table was ensured just above, so a query that cannot be prepared points to a foreign
  // layout. Reporting it as corrupt makes `Open` set the file aside.
  if (!row) return SQLITE_CORRUPT;
  while ((result = sqlite3_step(row.get())) == SQLITE_ROW) {
    // The `value` column has no declared type, so SQLite keeps each value as it was bound. That is
    // what tells the number 5 from the text "5" after a restart.
    const bool isNumber = sqlite3_column_type(row.get(), 1) == SQLITE_INTEGER;
    store().values[columnText(row, 0)] = isNumber ? Value(sqlite3_column_int(row.get(), 1)) : columnText(row, 1);
  }
  return result == SQLITE_DONE ? SQLITE_OK : result;
}

// The database is closed before its file is moved. The companions belong to the old file and must
// not be taken for those of the new one, which gets the same name. If the rename fails, the second
// `load` in `Open` meets the same file and reports it.
void setBrokenFileAside() {
  store().database.reset();
  store().values.clear();
  std::error_code ignored;
  std::filesystem::rename(databasePath(), databasePath() + ".broken", ignored);
  for (const char* companion : {"-wal", "-shm"}) Files::Remove(databasePath() + companion);
}

void bindValue(const Statement& statement, int position, const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    // `SQLITE_STATIC` means that SQLite does not copy the text, so the value must outlive the
    // statement. In `commit` the parameter list does.
    sqlite3_bind_text64(statement.get(), position, text->c_str(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  } else {
    sqlite3_bind_int(statement.get(), position, std::get<int>(value));
  }
}

void commit(const char* sql, std::initializer_list<Value> parameters) {
  if (!store().database) return;
  const Statement statement = prepare(sql);
  int position = 0;
  // SQLite numbers its parameters from 1.
  for (const Value& parameter : parameters) bindValue(statement, ++position, parameter);
  if (sqlite3_step(statement.get()) != SQLITE_DONE) {
    Log::Error("{}: cannot save a setting: {}", databasePath(), sqlite3_errmsg(store().database.get()));
  }
}

// Memory comes first, so a failed commit still leaves the new value readable until the store is
// closed. An entry may change its type this way, and the row is replaced as a whole.
void put(std::string_view key, const Value& value) {
  store().values.insert_or_assign(std::string(key), value);
  commit("INSERT OR REPLACE INTO settings VALUES (?, ?)", {std::string(key), value});
}

// Null both for a missing key and for a value of the other type. The pointer is good only until
// that entry is changed or erased.
template <typename Wanted>
const Wanted* find(std::string_view key) {
  const auto found = store().values.find(key);
  return found == store().values.end() ? nullptr : std::get_if<Wanted>(&found->second);
}

std::string loadOrCreateKey(const std::string& path) {
  const std::optional<std::string> stored = Files::Read(path);
  // A key of the wrong length cannot be used and is replaced, after which texts sealed under the
  // old one no longer open.
  if (stored && stored->size() == Crypto::kKeySize) return *stored;
  if (stored) Log::Error("{}: the key is broken; saved logins are lost", path);
  std::string key = Crypto::RandomBytes(Crypto::kKeySize);
  try {
    // If this fails, the new key still serves until the store is closed, but the next start will
    // not find it.
    Files::Write(path, key, Files::Access::OwnerOnly);
  } catch (const FileError& error) {
    Log::Error("{}; logins will not be remembered", error.what());
  }
  return key;
}

const std::string& installKey() {
  Store& state = store();
  // Made on first use, then kept until `Close`. Without a folder the key is random and never
  // written, which suits values that are not written either.
  if (state.installKey.empty()) {
    state.installKey = state.folder.empty() ? Crypto::RandomBytes(Crypto::kKeySize)
                                            : loadOrCreateKey(Files::Inside(state.folder, kKeyName));
  }
  return state.installKey;
}

std::optional<std::string> unseal(std::string_view cipherKey, std::string_view key) {
  const auto* sealed = find<std::string>(key);
  return sealed != nullptr ? Crypto::Unseal(cipherKey, *sealed) : std::nullopt;
}

}  // namespace

void SettingsStore::Open(const std::string& folder) {
  // Values set before opening are dropped here, not carried into the file. The folder must be set
  // before `load`, which derives the path from it.
  Close();
  store().folder = folder;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);

  int result = load();
  // Only these results mean damage. Others, such as a lock that outlasts the timeout, leave the
  // file in place.
  if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) {
    Log::Error("{}: the settings file is broken ({}); starting with empty settings", databasePath(),
               sqlite3_errstr(result));
    setBrokenFileAside();
    result = load();
  }
  if (result != SQLITE_OK) {
    Log::Error("{}: {}; settings will not be saved", databasePath(), sqlite3_errstr(result));
    // Dropping the handle is what switches `commit` off.
    store().database.reset();
  }
}

// `obscuringKey` stays, so a key set before `Open`, which calls this, still holds afterwards.
void SettingsStore::Close() {
  store().database.reset();
  store().values.clear();
  store().folder.clear();
  store().installKey.clear();
}

bool SettingsStore::HasKey(std::string_view key) { return store().values.contains(key); }

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
  const int* number = find<int>(key);
  return number != nullptr ? *number : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
  const auto* text = find<std::string>(key);
  return text != nullptr ? *text : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) { put(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void SettingsStore::DeleteKey(std::string_view key) {
  // A key that is not in memory costs no write.
  if (store().values.erase(std::string(key)) > 0) commit("DELETE FROM settings WHERE key = ?", {std::string(key)});
}

void SettingsStore::DeleteAll() {
  store().values.clear();
  // The installation key stays, so later secrets are sealed under the same one.
  commit("DELETE FROM settings", {});
}

void SettingsStore::SetSecret(std::string_view key, std::string_view value) {
  // Secrets share their names with plain settings: `GetString` on the same name returns the sealed
  // text, and `SetInt` would replace the secret.
  put(key, Crypto::Seal(installKey(), value));
}

std::optional<std::string> SettingsStore::GetSecret(std::string_view key) { return unseal(installKey(), key); }

// Hashing turns a text of any length into the 32 bytes that the cipher demands. Texts sealed under
// another key then read as the default.
void ObscuredStore::SetCryptoKey(std::string_view key) { store().obscuringKey = Crypto::Sha256(key); }

void ObscuredStore::SetString(std::string_view key, std::string_view value) {
  put(key, Crypto::Seal(store().obscuringKey, value));
}

std::string ObscuredStore::GetString(std::string_view key, std::string_view defaultValue) {
  return unseal(store().obscuringKey, key).value_or(std::string(defaultValue));
}

}  // namespace vorn
