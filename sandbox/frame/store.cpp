#include "sandbox/frame/store.h"

#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "sandbox/frame/log.h"

namespace vorn::sandbox {
namespace {

struct OpenDocument {
  JsonMap map;
  std::string savedText;
};

struct Deferred {
  std::function<void()> action;
  bool evenIfRefused = false;
};

struct Transaction {
  std::map<std::pair<std::string, std::string>, OpenDocument> documents;
  std::vector<Deferred> afterCommit;
  std::vector<std::function<void()>> ifRefused;
  /// Most realtime commands touch no document, and then the database is not asked at all.
  bool begun = false;
};

std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(nullptr, sqlite3_close);
std::optional<Transaction> transaction;

/// What DocumentFields has read of each document, by path, until the document is saved again. A look over all the
/// players would otherwise parse every account whole at each search, however little it reads of each; the store is
/// this process's alone, so nothing else changes a document behind it.
std::map<std::pair<std::string, std::string>, std::map<std::string, JsonValue, std::less<>>> fieldsRead;

/// The statements are few and run many times a command, so each is prepared once.
std::map<std::string, std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>, std::less<>> statements;

sqlite3_stmt* prepare(const char* sql) {
  if (const auto found = statements.find(std::string_view(sql)); found != statements.end()) return found->second.get();
  sqlite3_stmt* prepared = nullptr;
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(nullptr, sqlite3_finalize);
  const int status = sqlite3_prepare_v2(database.get(), sql, -1, &prepared, nullptr);
  statement.reset(prepared);
  if (status != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(database.get()));
  return statements.emplace(sql, std::move(statement)).first->second.get();
}

std::vector<std::string> queryTexts(const std::string& sql, const std::vector<std::string_view>& texts);
std::vector<std::string> query(const char* sql, std::initializer_list<std::string_view> texts = {}) {
  return queryTexts(sql, texts);
}

void beginOnFirstUse() {
  if (!transaction || std::exchange(transaction->begun, true)) return;
  query("BEGIN");
}

/// Runs a statement with its texts bound, and gives the first column of its rows.
std::vector<std::string> queryTexts(const std::string& sql, const std::vector<std::string_view>& texts) {
  beginOnFirstUse();
  sqlite3_stmt* prepared = prepare(sql.c_str());
  // Ready for its next use however this one ends; the texts are bound only while it runs.
  const std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> reset(prepared, [](sqlite3_stmt* used) {
    sqlite3_reset(used);
    sqlite3_clear_bindings(used);
  });
  int position = 0;
  for (const std::string_view text : texts) {
    sqlite3_bind_text(prepared, ++position, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  std::vector<std::string> column;
  int status = SQLITE_OK;
  while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
    column.emplace_back(text, sqlite3_column_bytes(prepared, 0));
  }
  if (status != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(database.get()));
  return column;
}

void save(const std::string& collection, const std::string& id, OpenDocument& document) {
  const std::string text = document.map.ToJson();
  if (text == std::exchange(document.savedText, text)) return;
  fieldsRead.erase({collection, id});
  if (document.map.IsNullOrEmpty()) {
    query("DELETE FROM documents WHERE collection = ? AND id = ?", {collection, id});
    return;
  }
  query("INSERT INTO documents VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET body = excluded.body",
        {collection, id, text});
}

void saveOpenDocuments() {
  for (auto& [key, document] : transaction.value().documents) save(key.first, key.second, document);
}

}  // namespace

JsonMap Document(const std::string& collection, const std::string& id) {
  auto& documents = transaction.value().documents;
  if (const auto open = documents.find({collection, id}); open != documents.end()) return open->second.map;
  const auto rows = query("SELECT body FROM documents WHERE collection = ? AND id = ?", {collection, id});
  const std::string text = rows.empty() ? "{}" : rows.front();
  const JsonMap map = JsonValue::Parse(text).AsMap();
  documents[{collection, id}] = {map, text};
  return map;
}

std::vector<std::string> DocumentIds(const std::string& collection) {
  saveOpenDocuments();
  return query("SELECT id FROM documents WHERE collection = ? ORDER BY rowid", {collection});
}

namespace {

/// Reads the paths that have not been read yet of one document.
void readFields(const std::string& collection, const std::string& id, const std::vector<std::string>& paths,
                std::map<std::string, JsonValue, std::less<>>& known) {
  std::vector<std::string_view> missing;
  for (const std::string& path : paths) {
    if (!known.contains(path)) missing.push_back(path);
  }
  if (missing.empty()) return;
  // One extract of several paths reads the document once, and gives their values as a list; of one path, it would give
  // the value alone.
  std::vector<std::string_view> texts = missing;
  if (texts.size() == 1) texts.push_back(texts.front());
  std::string sql = "SELECT json_extract(body";
  for (size_t path = 0; path < texts.size(); ++path) sql += ", ?";
  sql += ") FROM documents WHERE collection = ? AND id = ?";
  texts.emplace_back(collection);
  texts.emplace_back(id);
  const std::vector<std::string> rows = queryTexts(sql, texts);
  if (rows.empty()) return;
  const JsonList values = JsonValue::Parse(rows.front()).AsList();
  for (size_t path = 0; path < missing.size(); ++path) known.emplace(missing[path], values[static_cast<int>(path)]);
}

/// What DocumentFields gives of one document, which has been saved.
JsonList savedFields(const std::string& collection, const std::string& id, const std::vector<std::string>& paths) {
  auto& known = fieldsRead[{collection, id}];
  readFields(collection, id, paths, known);
  const JsonList row = JsonList::New();
  for (const std::string& path : paths) {
    const auto found = known.find(path);
    row.Add(found == known.end() ? JsonValue() : found->second.Clone());
  }
  return row;
}

}  // namespace

std::vector<JsonList> DocumentFields(const std::string& collection, const std::vector<std::string>& paths) {
  std::vector<JsonList> rows;
  for (const std::string& id : DocumentIds(collection)) rows.push_back(savedFields(collection, id, paths));
  return rows;
}

JsonList DocumentFieldsOf(const std::string& collection, const std::string& id, const std::vector<std::string>& paths) {
  saveOpenDocuments();
  return savedFields(collection, id, paths);
}

int NextNumber(const std::string& counter) {
  const JsonMap counters = Document("sandbox", "counters");
  const int number = counters.GetInt(counter) + 1;
  counters.Set(counter, number);
  return number;
}

namespace {

/// A battle's command sends a handful of messages, each of which waits here.
constexpr size_t kUsualDeferred = 8;

void defer(Deferred deferred) {
  std::vector<Deferred>& waiting = transaction->afterCommit;
  if (waiting.empty()) waiting.reserve(kUsualDeferred);
  waiting.push_back(std::move(deferred));
}

}  // namespace

void AfterCommit(std::function<void()> action) {
  if (!transaction) return action();
  defer({std::move(action)});
}

void AfterCommand(std::function<void()> action) {
  if (!transaction) return action();
  defer({std::move(action), true});
}

void IfRefused(std::function<void()> action) {
  if (transaction) transaction->ifRefused.push_back(std::move(action));
}

void OpenStore(const std::string& file, bool syncToDisk) {
  statements.clear();
  fieldsRead.clear();
  sqlite3* opened = nullptr;
  sqlite3_open(file.c_str(), &opened);
  database.reset(opened);
  try {
    query("PRAGMA locking_mode = EXCLUSIVE");
    query(syncToDisk ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
    query("PRAGMA journal_mode = WAL");
    query("CREATE TABLE IF NOT EXISTS documents (collection TEXT, id TEXT, body TEXT, PRIMARY KEY (collection, id))");
  } catch (const std::runtime_error& error) {
    if (sqlite3_errcode(database.get()) == SQLITE_BUSY) throw StoreInUse(file + " is in use by another sandbox");
    throw std::runtime_error(file + ": " + error.what());
  }
}

void Transact(const std::function<void()>& command) {
  if (transaction) throw std::logic_error("a command within a command");
  transaction.emplace();
  try {
    command();
    saveOpenDocuments();
    if (transaction->begun) query("COMMIT");
  } catch (...) {
    const Transaction refused = std::move(*std::exchange(transaction, std::nullopt));
    // What was read of a document after it was written is undone with the writing.
    for (const auto& [key, document] : refused.documents) fieldsRead.erase(key);
    // A full disk has rolled the transaction back already.
    if (!sqlite3_get_autocommit(database.get())) query("ROLLBACK");
    for (const auto& action : refused.ifRefused) action();
    for (const auto& deferred : refused.afterCommit) {
      if (deferred.evenIfRefused) deferred.action();
    }
    throw;
  }
  const Transaction done = std::move(*std::exchange(transaction, std::nullopt));
  for (const auto& deferred : done.afterCommit) deferred.action();
}

void TransactOrLog(const std::string& name, const std::function<void()>& work) {
  try {
    Transact(work);
  } catch (const std::exception& error) {
    LogFailure(name, error);
  }
}

}  // namespace vorn::sandbox
