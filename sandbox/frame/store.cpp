#include "sandbox/frame/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <variant>

#include "sandbox/frame/log.h"
#include "sandbox/frame/registry.h"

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

/// A value bound to a statement while it runs.
using Bound = std::variant<std::string_view, int64_t>;

std::vector<std::vector<std::string>> queryRows(const std::string& sql, const std::vector<Bound>& values);

std::vector<std::string> queryTexts(const std::string& sql, const std::vector<std::string_view>& texts) {
  std::vector<std::string> column;
  for (std::vector<std::string>& row : queryRows(sql, std::vector<Bound>(texts.begin(), texts.end()))) {
    column.push_back(std::move(row.front()));
  }
  return column;
}

std::vector<std::string> query(const char* sql, std::initializer_list<std::string_view> texts = {}) {
  return queryTexts(sql, texts);
}

void beginOnFirstUse() {
  if (!transaction || std::exchange(transaction->begun, true)) return;
  query("BEGIN");
}

/// Runs a statement with its values bound, and gives its rows, each column as text.
std::vector<std::vector<std::string>> queryRows(const std::string& sql, const std::vector<Bound>& values) {
  beginOnFirstUse();
  sqlite3_stmt* prepared = prepare(sql.c_str());
  // Ready for its next use however this one ends; the texts are bound only while it runs.
  const std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> reset(prepared, [](sqlite3_stmt* used) {
    sqlite3_reset(used);
    sqlite3_clear_bindings(used);
  });
  int position = 0;
  for (const Bound& value : values) {
    if (const auto* text = std::get_if<std::string_view>(&value)) {
      sqlite3_bind_text(prepared, ++position, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_int64(prepared, ++position, std::get<int64_t>(value));
    }
  }
  std::vector<std::vector<std::string>> rows;
  int status = SQLITE_OK;
  while ((status = sqlite3_step(prepared)) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
      row.emplace_back(text == nullptr ? "" : text, sqlite3_column_bytes(prepared, column));
    }
  }
  if (status != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(database.get()));
  return rows;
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

DocumentOrder::DocumentOrder(std::string collection, std::string path, int64_t missing, std::string groupPath,
                             std::string objectPath)
    : collection(std::move(collection)),
      path(std::move(path)),
      missing(missing),
      groupPath(std::move(groupPath)),
      objectPath(std::move(objectPath)) {
  for (const std::string* text : {&this->collection, &this->path, &this->groupPath, &this->objectPath}) {
    if (text->find_first_of("'\\") != std::string::npos) throw std::invalid_argument("not a plain name: " + *text);
  }
  Registered<DocumentOrder>().push_back(*this);
}

namespace {

/// The indexes that have been made, or found made, since the store opened.
std::set<std::string, std::less<>> ordersIndexed;

/// The index's name says all that it holds, so that a store made with other orders keeps each apart.
std::string indexName(const DocumentOrder& order) {
  std::string name = "order";
  for (const std::string& part :
       {order.collection, order.path, std::to_string(order.missing), order.groupPath, order.objectPath}) {
    name += '_';
    for (const char c : part) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

// The texts of the order in SQL: the planner uses an index on expressions only where a statement spells out the same
// expressions, so each is written here once.
std::string numberOf(const DocumentOrder& order) {
  return "coalesce(json_extract(body, '" + order.path + "'), " + std::to_string(order.missing) + ")";
}
std::string groupOf(const DocumentOrder& order) { return "json_extract(body, '" + order.groupPath + "')"; }
std::string inOrder(const DocumentOrder& order) {
  std::string condition = "collection = '" + order.collection + "'";
  if (!order.objectPath.empty()) {
    const std::string at = "body, '" + order.objectPath + "'";
    condition += " AND json_type(" + at + ") = 'object' AND json_extract(" + at + ") <> '{}'";
  }
  return condition;
}

void makeIndex(const DocumentOrder& order) {
  const std::string name = indexName(order);
  if (ordersIndexed.contains(name)) return;
  const std::string columns = (order.groupPath.empty() ? "" : groupOf(order) + ", ") + numberOf(order) + " DESC";
  queryRows("CREATE INDEX IF NOT EXISTS " + name + " ON documents (" + columns + ") WHERE " + inOrder(order), {});
  ordersIndexed.insert(name);
}

/// Runs a statement over the documents in the order, of the group when it has one: `conditions` and `rest` follow the
/// ones of the order, and `values` are bound after the group.
std::vector<std::vector<std::string>> queryOrder(const DocumentOrder& order, int64_t group, const std::string& select,
                                                 const std::string& conditions, const std::string& rest,
                                                 std::vector<Bound> values) {
  saveOpenDocuments();
  makeIndex(order);
  std::string sql = "SELECT " + select + " FROM documents INDEXED BY " + indexName(order) + " WHERE " + inOrder(order);
  if (!order.groupPath.empty()) {
    sql += " AND " + groupOf(order) + " = ?";
    values.insert(values.begin(), group);
  }
  if (!conditions.empty()) sql += " AND " + conditions;
  return queryRows(sql + " " + rest, values);
}

/// The number nearest to `number` above it (or at it, when `orEqual`), or below it, among the group's documents.
std::optional<int64_t> nextNumber(const DocumentOrder& order, int64_t group, int64_t number, bool above, bool orEqual) {
  const std::string value = numberOf(order);
  const auto rows = queryOrder(order, group, value, value + (above ? (orEqual ? " >= ?" : " > ?") : " < ?"),
                               "ORDER BY " + value + (above ? "" : " DESC") + " LIMIT 1", {number});
  if (rows.empty()) return std::nullopt;
  return std::stoll(rows.front().front());
}

struct Placed {
  int64_t rowid;
  std::string id;
};

/// The group's documents that hold that number, oldest first.
std::vector<Placed> documentsAt(const DocumentOrder& order, int64_t group, int64_t number) {
  std::vector<Placed> placed;
  for (const auto& row : queryOrder(order, group, "rowid, id", numberOf(order) + " = ?", "ORDER BY rowid", {number})) {
    placed.push_back({std::stoll(row[0]), row[1]});
  }
  return placed;
}

}  // namespace

std::vector<std::string> HighestDocuments(const DocumentOrder& order, int64_t group, int limit) {
  std::vector<std::string> ids;
  for (auto& row :
       queryOrder(order, group, "id", "", "ORDER BY " + numberOf(order) + " DESC, rowid LIMIT ?", {int64_t{limit}})) {
    ids.push_back(std::move(row.front()));
  }
  return ids;
}

int64_t DocumentsBefore(const DocumentOrder& order, int64_t group, const std::string& id) {
  saveOpenDocuments();
  const auto self = queryRows("SELECT " + numberOf(order) + ", rowid FROM documents WHERE collection = ? AND id = ?",
                              {order.collection, id});
  const std::string value = numberOf(order);
  if (self.empty()) return std::stoll(queryOrder(order, group, "count(*)", "", "", {}).front().front());
  const int64_t number = std::stoll(self[0][0]);
  const int64_t rowid = std::stoll(self[0][1]);
  // Two ranges of the index, each counted without a look at the documents.
  return std::stoll(queryOrder(order, group, "count(*)", value + " > ?", "", {number}).front().front()) +
         std::stoll(
             queryOrder(order, group, "count(*)", value + " = ? AND rowid < ?", "", {number, rowid}).front().front());
}

void VisitNearestDocuments(const DocumentOrder& order, int64_t group, int64_t number,
                           const std::function<bool(const std::string& id, int64_t distance)>& visit) {
  std::optional<int64_t> above = nextNumber(order, group, number, true, true);
  std::optional<int64_t> below = nextNumber(order, group, number, false, false);
  while (above || below) {
    const int64_t upward = above ? *above - number : std::numeric_limits<int64_t>::max();
    const int64_t downward = below ? number - *below : std::numeric_limits<int64_t>::max();
    const int64_t distance = std::min(upward, downward);
    std::vector<Placed> placed;
    if (upward == distance) placed = documentsAt(order, group, *above);
    if (downward == distance) {
      const std::vector<Placed> lower = documentsAt(order, group, *below);
      std::vector<Placed> both;
      std::merge(placed.begin(), placed.end(), lower.begin(), lower.end(), std::back_inserter(both),
                 [](const Placed& a, const Placed& b) { return a.rowid < b.rowid; });
      placed = std::move(both);
    }
    for (const Placed& document : placed) {
      if (!visit(document.id, distance)) return;
    }
    if (upward == distance) above = nextNumber(order, group, *above, true, false);
    if (downward == distance) below = nextNumber(order, group, *below, false, false);
  }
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
  ordersIndexed.clear();
  sqlite3* opened = nullptr;
  sqlite3_open(file.c_str(), &opened);
  database.reset(opened);
  try {
    query("PRAGMA locking_mode = EXCLUSIVE");
    query(syncToDisk ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
    query("PRAGMA journal_mode = WAL");
    query("CREATE TABLE IF NOT EXISTS documents (collection TEXT, id TEXT, body TEXT, PRIMARY KEY (collection, id))");
    for (const DocumentOrder& order : Registered<DocumentOrder>()) makeIndex(order);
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
