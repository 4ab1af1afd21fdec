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

/// Where a document stands in a kept order.
struct OrderKey {
  /// None when the group's number is not a number: such a document is in no group.
  std::optional<int64_t> group;
  int64_t number = 0;
  /// The document's rowid, which puts documents of equal numbers oldest first.
  int64_t made = 0;

  bool operator==(const OrderKey&) const = default;
};

struct OpenDocument {
  JsonMap map;
  std::string savedText;
  /// Unknown until the document is first stored.
  std::optional<int64_t> rowid;
  /// Where the document stood in each kept order of its collection when it was read or last saved, by the order's
  /// name; none where it is in none.
  std::map<std::string, std::optional<OrderKey>, std::less<>> keys;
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
  /// The kept orders filled within the command, which a refusal empties again.
  std::vector<std::string> ordersFilled;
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
using Bound = std::variant<std::string_view, int64_t, std::monostate>;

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
    } else if (const auto* number = std::get_if<int64_t>(&value)) {
      sqlite3_bind_int64(prepared, ++position, *number);
    } else {
      sqlite3_bind_null(prepared, ++position);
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

/// The kept orders that the store knows of, by name: those made before it opened, and those used since.
std::map<std::string, DocumentOrder, std::less<>> knownOrders;

/// The value at a path of keys ("$.info.server_id"), or null.
JsonValue valueAt(const JsonMap& document, const std::string& path) {
  JsonMap parent = document;
  for (size_t start = 2;;) {
    const size_t dot = path.find('.', start);
    const JsonValue& value = parent.Get(std::string_view(path).substr(start, dot - start));
    if (dot == std::string::npos) return value;
    if (!value.IsMap()) return JsonValue();
    parent = value.AsMap();
    start = dot + 1;
  }
}

/// Where the document stands in the order, as the filling of an order reads it from the stored text.
std::optional<OrderKey> keyOf(const DocumentOrder& order, const JsonMap& document, int64_t rowid) {
  if (!order.objectPath.empty()) {
    const JsonValue object = valueAt(document, order.objectPath);
    if (!object.IsMap() || object.AsMap().IsNullOrEmpty()) return std::nullopt;
  }
  OrderKey key{.group = 0, .number = order.missing, .made = rowid};
  if (const JsonValue number = valueAt(document, order.path); number.IsNumber()) key.number = number.ToLong();
  if (!order.groupPath.empty()) {
    const JsonValue group = valueAt(document, order.groupPath);
    key.group = group.IsNumber() ? std::optional(group.ToLong()) : std::nullopt;
  }
  return key;
}

/// Puts the document where it now stands in the kept orders of its collection, where that has changed.
void keepOrders(const std::string& collection, const std::string& id, OpenDocument& document) {
  for (const auto& [name, order] : knownOrders) {
    if (order.collection != collection) continue;
    const std::optional<OrderKey> key =
        document.rowid ? keyOf(order, document.map, *document.rowid) : std::optional<OrderKey>();
    if (const auto known = document.keys.find(name); known != document.keys.end() && known->second == key) continue;
    if (key) {
      queryRows(
          "INSERT INTO ordered VALUES (?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET grp = excluded.grp, "
          "number = excluded.number, made = excluded.made",
          {name, id, key->group ? Bound(*key->group) : Bound(std::monostate()), key->number, key->made});
    } else {
      query("DELETE FROM ordered WHERE name = ? AND id = ?", {name, id});
    }
    document.keys.insert_or_assign(name, key);
  }
}

void save(const std::string& collection, const std::string& id, OpenDocument& document) {
  const std::string text = document.map.ToJson();
  if (text == std::exchange(document.savedText, text)) return;
  fieldsRead.erase({collection, id});
  if (document.map.IsNullOrEmpty()) {
    query("DELETE FROM documents WHERE collection = ? AND id = ?", {collection, id});
    document.rowid.reset();
  } else {
    query("INSERT INTO documents VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET body = excluded.body",
          {collection, id, text});
    if (!document.rowid) {
      document.rowid =
          std::stoll(query("SELECT rowid FROM documents WHERE collection = ? AND id = ?", {collection, id}).front());
    }
  }
  keepOrders(collection, id, document);
}

void saveOpenDocuments() {
  for (auto& [key, document] : transaction.value().documents) save(key.first, key.second, document);
}

}  // namespace

JsonMap Document(const std::string& collection, const std::string& id) {
  auto& documents = transaction.value().documents;
  if (const auto open = documents.find({collection, id}); open != documents.end()) return open->second.map;
  const auto rows = queryRows("SELECT rowid, body FROM documents WHERE collection = ? AND id = ?", {collection, id});
  OpenDocument& document = documents[{collection, id}];
  document.savedText = rows.empty() ? "{}" : rows.front()[1];
  document.map = JsonValue::Parse(document.savedText).AsMap();
  if (!rows.empty()) document.rowid = std::stoll(rows.front()[0]);
  for (const auto& [name, order] : knownOrders) {
    if (order.collection == collection) {
      document.keys.emplace(name, document.rowid ? keyOf(order, document.map, *document.rowid) : std::nullopt);
    }
  }
  return document.map;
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
    if (text->find_first_of("'\\[]*\"") != std::string::npos) throw std::invalid_argument("not a plain name: " + *text);
  }
  for (const std::string* path : {&this->path, &this->groupPath, &this->objectPath}) {
    if (!path->empty() && (!path->starts_with("$.") || path->ends_with('.') || path->find("..") != std::string::npos)) {
      throw std::invalid_argument("not a path of keys: " + *path);
    }
  }
  Registered<DocumentOrder>().push_back(*this);
}

namespace {

/// The kept orders that are known to be filled, by name.
std::set<std::string, std::less<>> ordersFilled;

/// The name says all that the order is, so that a store that kept other orders keeps each apart.
std::string orderName(const DocumentOrder& order) {
  std::string name;
  for (const std::string& part :
       {order.collection, order.path, std::to_string(order.missing), order.groupPath, order.objectPath}) {
    name += name.empty() ? "" : " ";
    name += part;
  }
  return name;
}

// What keyOf reads of a document, in SQL over its stored text.
std::string numberAt(const std::string& path) {
  const std::string at = "body, '" + path + "'";
  return "CAST(json_extract(" + at + ") AS INTEGER)";
}
std::string isNumberAt(const std::string& path) { return "json_type(body, '" + path + "') IN ('integer', 'real')"; }
std::string numberOf(const DocumentOrder& order) {
  return "CASE WHEN " + isNumberAt(order.path) + " THEN " + numberAt(order.path) + " ELSE " +
         std::to_string(order.missing) + " END";
}
std::string groupOf(const DocumentOrder& order) {
  if (order.groupPath.empty()) return "0";
  return "CASE WHEN " + isNumberAt(order.groupPath) + " THEN " + numberAt(order.groupPath) + " END";
}
std::string inOrder(const DocumentOrder& order) {
  std::string condition = "collection = '" + order.collection + "'";
  if (!order.objectPath.empty()) {
    const std::string at = "body, '" + order.objectPath + "'";
    condition += " AND json_type(" + at + ") = 'object' AND json_extract(" + at + ") <> '{}'";
  }
  return condition;
}

/// Makes the store keep the order, and fills it from the stored documents unless the store has kept it before.
const std::string& keep(const DocumentOrder& order) {
  const auto [known, added] = knownOrders.emplace(orderName(order), order);
  const std::string& name = known->first;
  if (ordersFilled.contains(name)) return name;
  if (transaction) saveOpenDocuments();
  if (query("SELECT name FROM orders_filled WHERE name = ?", {name}).empty()) {
    query("DELETE FROM ordered WHERE name = ?", {name});
    queryRows("INSERT INTO ordered SELECT ?, id, " + groupOf(order) + ", " + numberOf(order) +
                  ", rowid FROM documents WHERE " + inOrder(order),
              {name});
    query("INSERT INTO orders_filled VALUES (?)", {name});
    if (transaction) transaction->ordersFilled.push_back(name);
  }
  // The command's open documents, all saved now, stand in the order as they are.
  if (added && transaction) {
    for (auto& [key, document] : transaction->documents) {
      if (key.first != order.collection) continue;
      document.keys.emplace(name, document.rowid ? keyOf(order, document.map, *document.rowid) : std::nullopt);
    }
  }
  ordersFilled.insert(name);
  return name;
}

/// Runs a statement over the documents in the order and the group: `conditions` follow, and `values` are bound after
/// the order's name and the group.
std::vector<std::vector<std::string>> queryOrder(const DocumentOrder& order, int64_t group, const std::string& select,
                                                 const std::string& conditions, const std::string& rest,
                                                 std::vector<Bound> values) {
  if (transaction) saveOpenDocuments();
  const std::string& name = keep(order);
  values.insert(values.begin(), {name, order.groupPath.empty() ? 0 : group});
  return queryRows("SELECT " + select + " FROM ordered WHERE name = ? AND grp = ?" +
                       (conditions.empty() ? "" : " AND " + conditions) + " " + rest,
                   values);
}

/// The number nearest to `number` above it (or at it, when `orEqual`), or below it, among the group's documents.
std::optional<int64_t> nextNumber(const DocumentOrder& order, int64_t group, int64_t number, bool above, bool orEqual) {
  const auto rows = queryOrder(order, group, "number", above ? (orEqual ? "number >= ?" : "number > ?") : "number < ?",
                               above ? "ORDER BY number LIMIT 1" : "ORDER BY number DESC LIMIT 1", {number});
  if (rows.empty()) return std::nullopt;
  return std::stoll(rows.front().front());
}

struct Placed {
  int64_t made;
  std::string id;
};

/// The group's documents that hold that number, oldest first.
std::vector<Placed> documentsAt(const DocumentOrder& order, int64_t group, int64_t number) {
  std::vector<Placed> placed;
  for (const auto& row : queryOrder(order, group, "made, id", "number = ?", "ORDER BY made", {number})) {
    placed.push_back({std::stoll(row[0]), row[1]});
  }
  return placed;
}

}  // namespace

std::vector<std::string> HighestDocuments(const DocumentOrder& order, int64_t group, int limit) {
  std::vector<std::string> ids;
  for (auto& row : queryOrder(order, group, "id", "", "ORDER BY number DESC, made LIMIT ?", {int64_t{limit}})) {
    ids.push_back(std::move(row.front()));
  }
  return ids;
}

int64_t DocumentsBefore(const DocumentOrder& order, int64_t group, const std::string& id) {
  const auto count = [&](const std::string& conditions, std::vector<Bound> values) {
    return std::stoll(queryOrder(order, group, "count(*)", conditions, "", std::move(values)).front().front());
  };
  if (transaction) saveOpenDocuments();
  const std::string& name = keep(order);
  auto self = queryRows("SELECT number, made FROM ordered WHERE name = ? AND id = ?", {name, id});
  // A document outside the order is placed where its number would put it.
  if (self.empty()) {
    self = queryRows("SELECT " + numberOf(order) + ", rowid FROM documents WHERE collection = ? AND id = ?",
                     {order.collection, id});
  }
  if (self.empty()) return count("", {});
  const int64_t number = std::stoll(self[0][0]);
  // Two ranges of the order's index, each counted without a look at the documents.
  return count("number > ?", {number}) + count("number = ? AND made < ?", {number, std::stoll(self[0][1])});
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
                 [](const Placed& a, const Placed& b) { return a.made < b.made; });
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
  knownOrders.clear();
  ordersFilled.clear();
  sqlite3* opened = nullptr;
  sqlite3_open(file.c_str(), &opened);
  database.reset(opened);
  try {
    query("PRAGMA locking_mode = EXCLUSIVE");
    query(syncToDisk ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
    query("PRAGMA journal_mode = WAL");
    query("CREATE TABLE IF NOT EXISTS documents (collection TEXT, id TEXT, body TEXT, PRIMARY KEY (collection, id))");
    query(
        "CREATE TABLE IF NOT EXISTS ordered (name TEXT, id TEXT, grp INTEGER, number INTEGER, made INTEGER, "
        "PRIMARY KEY (name, id))");
    query("CREATE INDEX IF NOT EXISTS ordered_by_number ON ordered (name, grp, number DESC, made)");
    query("CREATE TABLE IF NOT EXISTS orders_filled (name TEXT PRIMARY KEY)");
    for (const DocumentOrder& order : Registered<DocumentOrder>()) keep(order);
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
    // What was read of a document after it was written is undone with the writing, and so is the filling of an order.
    for (const auto& [key, document] : refused.documents) fieldsRead.erase(key);
    for (const std::string& name : refused.ordersFilled) ordersFilled.erase(name);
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
