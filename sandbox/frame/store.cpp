#include "sandbox/frame/store.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "core/utilities/text.h"
#include "core/whole_numbers.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/tables.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

/// Where a document stands in a kept index.
struct IndexKey {
  int64_t group = 0;
  /// An order's number, or a lookup's text.
  std::variant<int64_t, std::string> value;
  /// The document's rowid, which puts documents of equal values oldest first.
  int64_t made = 0;

  bool operator==(const IndexKey&) const = default;
};

struct OpenDocument {
  JsonMap map;
  std::string savedText;
  /// Unknown until the document is first stored.
  std::optional<int64_t> rowid;
  /// Where the document stood in each kept index of its collection when it was read or last saved, by the index's
  /// name; none where it is in none.
  std::map<std::string, std::optional<IndexKey>, std::less<>> keys;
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
  /// The kept indexes filled within the command, which a refusal empties again.
  std::vector<std::string> indexesFilled;
};

std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(nullptr, sqlite3_close);
std::optional<Transaction> transaction;
/// What StoreReading tells.
int64_t rowsRead = 0;

/// What DocumentFieldsOf has read of each document, by path, until the document is saved again. A search that reads a
/// little of many players would otherwise parse each account whole at each search; the store is this process's alone,
/// so nothing else changes a document behind it.
std::map<std::pair<std::string, std::string>, std::map<std::string, JsonValue, std::less<>>> fieldsRead;

/// The statements are few and run many times a command, so each is prepared once.
std::map<std::string, std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>, std::less<>> statements;

sqlite3_stmt* prepare(const std::string& sql) {
  if (const auto found = statements.find(sql); found != statements.end()) return found->second.get();
  sqlite3_stmt* prepared = nullptr;
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(nullptr, sqlite3_finalize);
  const int status = sqlite3_prepare_v2(database.get(), sql.c_str(), -1, &prepared, nullptr);
  statement.reset(prepared);
  if (status != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(database.get()));
  return statements.emplace(sql, std::move(statement)).first->second.get();
}

/// A value bound to a statement while it runs.
using Bound = std::variant<std::string_view, int64_t, std::monostate>;

/// Runs a statement with its values bound, and gives its rows, each column as text. The command's transaction begins
/// with its first statement.
std::vector<std::vector<std::string>> queryRows(const std::string& sql, const std::vector<Bound>& values = {}) {
  if (transaction && !std::exchange(transaction->begun, true)) queryRows("BEGIN");
  sqlite3_stmt* prepared = prepare(sql);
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
  rowsRead += static_cast<int64_t>(rows.size()) + sqlite3_stmt_status(prepared, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
  return rows;
}

/// The first column of the statement's rows.
std::vector<std::string> query(const std::string& sql, const std::vector<Bound>& values = {}) {
  std::vector<std::string> column;
  for (std::vector<std::string>& row : queryRows(sql, values)) column.push_back(std::move(row.front()));
  return column;
}

// Kept indexes.

/// An index that the store keeps beside the documents of a collection: a DocumentOrder's numbers or a DocumentLookup's
/// texts. Its rows are in a table of their own, whose columns are the index's name, the document's id, the group, the
/// value and the document's rowid.
struct KeptIndex {
  std::string collection;
  std::string table;
  /// What of a document its key is reckoned from: filling it reads no more of each.
  std::vector<std::string> paths;
  /// Where a document stands in it, as its map says (or as much of the map as holds its paths); none where it is not
  /// in it. The one reckoning of a key, whether the index is filled or a document saved.
  std::function<std::optional<IndexKey>(const JsonMap& document, int64_t rowid)> keyOf;
  /// Whether its rows stand for the stored documents; until they do, its first use fills it.
  bool filled = false;
};

/// The kept indexes that the store knows of, by name: those made before it opened, and those used since.
std::map<std::string, KeptIndex, std::less<>> knownIndexes;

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

Bound boundValue(const IndexKey& key) {
  if (const auto* text = std::get_if<std::string>(&key.value)) return std::string_view(*text);
  return std::get<int64_t>(key.value);
}

/// Where the open document stands in the index, as its map now says.
std::optional<IndexKey> keyIn(const KeptIndex& index, const OpenDocument& document) {
  return document.rowid ? index.keyOf(document.map, *document.rowid) : std::nullopt;
}

/// Notes where the open document stands in the index as it is read, or saved.
void noteKey(OpenDocument& document, const std::string& name, const KeptIndex& index) {
  document.keys.emplace(name, keyIn(index, document));
}

/// Puts the document where it now stands in the kept indexes of its collection, where that has changed.
void keepIndexes(const std::string& collection, const std::string& id, OpenDocument& document) {
  for (const auto& [name, index] : knownIndexes) {
    if (index.collection != collection) continue;
    const std::optional<IndexKey> key = keyIn(index, document);
    if (const auto known = document.keys.find(name); known != document.keys.end() && known->second == key) continue;
    if (key) {
      queryRows("INSERT OR REPLACE INTO " + index.table + " VALUES (?, ?, ?, ?, ?)",
                {name, id, key->group, boundValue(*key), key->made});
    } else {
      queryRows("DELETE FROM " + index.table + " WHERE name = ? AND id = ?", {name, id});
    }
    document.keys.insert_or_assign(name, key);
  }
}

// Documents.

void save(const std::string& collection, const std::string& id, OpenDocument& document) {
  const std::string text = document.map.ToJson();
  if (text == std::exchange(document.savedText, text)) return;
  fieldsRead.erase({collection, id});
  if (document.map.IsNullOrEmpty()) {
    queryRows("DELETE FROM documents WHERE collection = ? AND id = ?", {collection, id});
    document.rowid.reset();
  } else {
    queryRows("INSERT INTO documents VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET body = excluded.body",
              {collection, id, text});
    if (!document.rowid) {
      document.rowid =
          std::stoll(query("SELECT rowid FROM documents WHERE collection = ? AND id = ?", {collection, id}).front());
    }
  }
  keepIndexes(collection, id, document);
}

/// Saves what the current command has changed so far, so that a statement over the stored documents sees it.
void saveOpenDocuments() {
  if (!transaction) return;
  for (auto& [key, document] : transaction->documents) save(key.first, key.second, document);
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
  for (const auto& [name, index] : knownIndexes) {
    if (index.collection == collection) noteKey(document, name, index);
  }
  return document.map;
}

bool DocumentExists(const std::string& collection, const std::string& id) {
  const auto& documents = transaction.value().documents;
  if (const auto open = documents.find({collection, id}); open != documents.end()) {
    return !open->second.map.IsNullOrEmpty();
  }
  // The key's own index answers, and the body is never loaded.
  return !query("SELECT 1 FROM documents WHERE collection = ? AND id = ?", {collection, id}).empty();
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
  std::vector<Bound> values(missing.begin(), missing.end());
  if (values.size() == 1) values.push_back(values.front());
  std::string sql = "SELECT json_extract(body";
  for (size_t path = 0; path < values.size(); ++path) sql += ", ?";
  sql += ") FROM documents WHERE collection = ? AND id = ?";
  values.emplace_back(collection);
  values.emplace_back(id);
  const std::vector<std::string> rows = query(sql, values);
  if (rows.empty()) return;
  const JsonList read = JsonValue::Parse(rows.front()).AsList();
  for (size_t path = 0; path < missing.size(); ++path) known.emplace(missing[path], read[static_cast<int>(path)]);
}

/// What DocumentFieldsOf gives of one document, which has been saved.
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

JsonList DocumentFieldsOf(const std::string& collection, const std::string& id, const std::vector<std::string>& paths) {
  saveOpenDocuments();
  return savedFields(collection, id, paths);
}

namespace {

/// The name says all that the index is, so that a store that kept other indexes keeps each apart.
std::string nameOf(std::initializer_list<std::string> parts) {
  std::string name;
  for (const std::string& part : parts) {
    name += name.empty() ? "" : " ";
    name += part;
  }
  return name;
}

/// An index's collection and paths are written into its SQL, so they may hold only plain names, and the paths only
/// keys.
void requirePlainNames(const std::string& collection, std::initializer_list<const std::string*> paths) {
  const auto requirePlain = [](const std::string& text) {
    if (text.find_first_of("'\\[]*\"") != std::string::npos) throw std::invalid_argument("not a plain name: " + text);
  };
  requirePlain(collection);
  for (const std::string* path : paths) {
    requirePlain(*path);
    if (!path->empty() && (!path->starts_with("$.") || path->ends_with('.') || path->find("..") != std::string::npos)) {
      throw std::invalid_argument("not a path of keys: " + *path);
    }
  }
}

}  // namespace

namespace {

/// The number of the document at a path, read as every handler reads one (a fraction as 0), or none.
std::optional<int64_t> wholeNumberAt(const JsonMap& document, const std::string& path) {
  const JsonValue value = valueAt(document, path);
  return value.IsNumber() ? std::optional(value.ToLong().Value()) : std::nullopt;
}

/// The group of a document, as an index with that group's path reads it: 0 for all when there is none, and none when
/// the document holds no number there.
std::optional<int64_t> groupOf(const JsonMap& document, const std::string& groupPath) {
  if (groupPath.empty()) return 0;
  return wholeNumberAt(document, groupPath);
}

DocumentOrder::Reckoning placeByPath(const DocumentOrder& order) {
  return [path = order.path, missing = order.missing, groupPath = order.groupPath,
          objectPath = order.objectPath](const JsonMap& document) -> std::optional<OrderPlace> {
    const std::optional<int64_t> group = groupOf(document, groupPath);
    if (!group) return std::nullopt;
    bool held = true;
    if (!objectPath.empty()) {
      const JsonValue object = valueAt(document, objectPath);
      held = object.IsMap() && !object.AsMap().IsNullOrEmpty();
    }
    const std::optional<int64_t> number = path.empty() ? std::nullopt : wholeNumberAt(document, path);
    return OrderPlace{.group = *group, .number = number.value_or(missing), .held = held};
  };
}

std::vector<std::string> nonEmpty(std::initializer_list<std::string> paths) {
  std::vector<std::string> kept;
  for (const std::string& path : paths) {
    if (!path.empty()) kept.push_back(path);
  }
  return kept;
}

}  // namespace

DocumentOrder::DocumentOrder(std::string collection, std::string path, int64_t missing, std::string groupPath,
                             std::string objectPath)
    : collection(std::move(collection)),
      path(std::move(path)),
      missing(missing),
      groupPath(std::move(groupPath)),
      objectPath(std::move(objectPath)),
      grouped(!this->groupPath.empty()) {
  requirePlainNames(this->collection, {&this->path, &this->groupPath, &this->objectPath});
  name = nameOf({this->collection, this->path, std::to_string(this->missing), this->groupPath, this->objectPath});
  paths = nonEmpty({this->path, this->groupPath, this->objectPath});
  place = placeByPath(*this);
  Registered<DocumentOrder>().push_back(*this);
}

DocumentOrder::DocumentOrder(std::string collection, std::string name, std::vector<std::string> paths, Reckoning place)
    : collection(std::move(collection)), paths(std::move(paths)), place(std::move(place)) {
  requirePlainNames(this->collection, {});
  for (const std::string& read : this->paths) requirePlainNames(this->collection, {&read});
  this->name = nameOf({"reckoned", this->collection, name});
  Registered<DocumentOrder>().push_back(*this);
}

DocumentLookup::DocumentLookup(std::string collection, std::string path, std::string groupPath, bool anyCase)
    : collection(std::move(collection)), path(std::move(path)), groupPath(std::move(groupPath)), anyCase(anyCase) {
  requirePlainNames(this->collection, {&this->path, &this->groupPath});
  Registered<DocumentLookup>().push_back(*this);
}

namespace {

std::string lookupName(const DocumentLookup& lookup) {
  return nameOf({"looked_up", lookup.collection, lookup.path, lookup.groupPath, lookup.anyCase ? "any case" : ""});
}

/// The text under which the lookup keeps a document, and finds it.
std::string lookedUpText(const DocumentLookup& lookup, const std::string& text) {
  return lookup.anyCase ? Utf8::ToLower(text) : text;
}

KeptIndex indexOf(const DocumentOrder& order) {
  return {.collection = order.collection,
          .table = "ordered",
          .paths = order.paths,
          .keyOf = [place = order.place](const JsonMap& document, int64_t rowid) -> std::optional<IndexKey> {
            const std::optional<OrderPlace> placed = place(document);
            if (!placed || !placed->held) return std::nullopt;
            return IndexKey{.group = placed->group, .value = placed->number, .made = rowid};
          }};
}

KeptIndex indexOf(const DocumentLookup& lookup) {
  return {.collection = lookup.collection,
          .table = "looked_up",
          .paths = nonEmpty({lookup.path, lookup.groupPath}),
          .keyOf = [lookup](const JsonMap& document, int64_t rowid) -> std::optional<IndexKey> {
            const JsonValue text = valueAt(document, lookup.path);
            const std::optional<int64_t> group = groupOf(document, lookup.groupPath);
            if (!text.IsText() || !group) return std::nullopt;
            return IndexKey{.group = *group, .value = lookedUpText(lookup, text.ToString()), .made = rowid};
          }};
}

/// A document that holds only what the values say, each at its path.
JsonMap documentAt(const std::vector<std::string>& paths, const JsonList& values) {
  const JsonMap document = JsonMap::New();
  for (size_t index = 0; index < paths.size(); ++index) {
    const JsonValue& value = values[static_cast<int>(index)];
    if (value.IsNull()) continue;
    JsonMap parent = document;
    for (size_t start = 2;;) {
      const size_t dot = paths[index].find('.', start);
      const std::string key = paths[index].substr(start, dot - start);
      if (dot == std::string::npos) {
        parent.Set(key, value);
        break;
      }
      parent = ChildMap(parent, key);
      start = dot + 1;
    }
  }
  return document;
}

/// Fills the index from what every stored document of its collection holds at its paths.
void fill(const std::string& name, const KeptIndex& index) {
  queryRows("DELETE FROM " + index.table + " WHERE name = ?", {name});
  // One extract of several paths reads the document once, and gives their values as a list; of one path, it would give
  // the value alone.
  std::vector<Bound> values(index.paths.begin(), index.paths.end());
  if (values.size() == 1) values.push_back(values.front());
  std::string select = values.empty() ? "'[]'" : "json_extract(body";
  for (size_t path = 0; path < values.size(); ++path) select += ", ?";
  if (!values.empty()) select += ")";
  values.emplace_back(index.collection);
  for (const auto& row :
       queryRows("SELECT rowid, id, " + select + " FROM documents WHERE collection = ? ORDER BY rowid", values)) {
    const int64_t rowid = std::stoll(row[0]);
    const std::optional<IndexKey> key = index.keyOf(documentAt(index.paths, JsonValue::Parse(row[2]).AsList()), rowid);
    if (!key) continue;
    queryRows("INSERT INTO " + index.table + " VALUES (?, ?, ?, ?, ?)",
              {name, row[1], key->group, boundValue(*key), key->made});
  }
}

/// Makes the store keep the index, and fills it from the stored documents unless the store has kept it before. Saves
/// the command's open documents, so that the index stands for them as they are.
template <typename Declared>
const std::string& keep(const Declared& declared, const std::string& name) {
  saveOpenDocuments();
  auto known = knownIndexes.find(name);
  if (known != knownIndexes.end() && known->second.filled) return known->first;
  const bool added = known == knownIndexes.end();
  if (added) known = knownIndexes.emplace(name, indexOf(declared)).first;
  KeptIndex& index = known->second;
  if (query("SELECT name FROM orders_filled WHERE name = ?", {name}).empty()) {
    fill(name, index);
    queryRows("INSERT INTO orders_filled VALUES (?)", {name});
    if (transaction) transaction->indexesFilled.push_back(name);
  }
  if (added && transaction) {
    for (auto& [key, document] : transaction->documents) {
      if (key.first == index.collection) noteKey(document, name, index);
    }
  }
  index.filled = true;
  return known->first;
}

const std::string& keep(const DocumentOrder& order) { return keep(order, order.name); }
const std::string& keep(const DocumentLookup& lookup) { return keep(lookup, lookupName(lookup)); }

/// The group's number in the kept rows of an order.
int64_t groupIn(const DocumentOrder& order, int64_t group) { return order.grouped ? group : 0; }

/// Runs a statement over the documents in the order and the group: `conditions` follow, and `values` are bound after
/// the order's name and the group.
std::vector<std::vector<std::string>> queryOrder(const DocumentOrder& order, int64_t group, const std::string& select,
                                                 const std::string& conditions, const std::string& rest,
                                                 std::vector<Bound> values) {
  const std::string& name = keep(order);
  values.insert(values.begin(), {name, groupIn(order, group)});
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

/// The group's documents that hold one number, oldest first, read a page at a time: a search that stops at the first
/// few reads no more of the many that may hold it.
class DocumentsAt {
 public:
  DocumentsAt(const DocumentOrder& order, int64_t group, int64_t number)
      : order_(order), group_(group), number_(number) {}

  /// The next, or none when all have been given.
  const Placed* Peek() {
    if (next_ == page_.size() && !ended_) readPage();
    return next_ < page_.size() ? &page_[next_] : nullptr;
  }
  void Pop() { ++next_; }

 private:
  static constexpr int64_t kPage = 16;

  void readPage() {
    const int64_t after = page_.empty() ? std::numeric_limits<int64_t>::min() : page_.back().made;
    page_.clear();
    next_ = 0;
    for (const auto& row : queryOrder(order_, group_, "made, id", "number = ? AND made > ?", "ORDER BY made LIMIT ?",
                                      {number_, after, kPage})) {
      page_.push_back({std::stoll(row[0]), row[1]});
    }
    ended_ = static_cast<int64_t>(page_.size()) < kPage;
  }

  const DocumentOrder& order_;
  int64_t group_, number_;
  std::vector<Placed> page_;
  size_t next_ = 0;
  bool ended_ = false;
};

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
  const std::string& name = keep(order);
  auto self = queryRows("SELECT number, made FROM ordered WHERE name = ? AND id = ?", {name, id});
  // A document outside the order is placed where its number would put it.
  if (self.empty()) {
    const std::vector<std::string> made =
        query("SELECT rowid FROM documents WHERE collection = ? AND id = ?", {order.collection, id});
    const std::optional<OrderPlace> placed =
        made.empty() ? std::nullopt
                     : order.place(documentAt(order.paths, DocumentFieldsOf(order.collection, id, order.paths)));
    if (!placed) return count("", {});
    self = {{std::to_string(placed->number), made.front()}};
  }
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
    std::optional<DocumentsAt> higher, lower;
    if (upward == distance) higher.emplace(order, group, *above);
    if (downward == distance) lower.emplace(order, group, *below);
    // The documents of both numbers at this distance, oldest first.
    for (;;) {
      const Placed* up = higher ? higher->Peek() : nullptr;
      const Placed* down = lower ? lower->Peek() : nullptr;
      if (up == nullptr && down == nullptr) break;
      const bool fromAbove = down == nullptr || (up != nullptr && up->made < down->made);
      const std::string id = (fromAbove ? up : down)->id;
      (fromAbove ? *higher : *lower).Pop();
      if (!visit(id, distance)) return;
    }
    if (upward == distance) above = nextNumber(order, group, *above, true, false);
    if (downward == distance) below = nextNumber(order, group, *below, false, false);
  }
}

std::vector<std::string> DocumentsHolding(const DocumentLookup& lookup, int64_t group, const std::string& text) {
  return query("SELECT id FROM looked_up WHERE name = ? AND grp = ? AND text = ? ORDER BY made",
               {keep(lookup), lookup.groupPath.empty() ? 0 : group, lookedUpText(lookup, text)});
}

int NextNumber(const std::string& counter) {
  const JsonMap counters = Document("sandbox", "counters");
  const int number = SaturatedSum(counters.GetInt(counter), 1);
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

int64_t StoreReading() { return rowsRead; }

namespace {

/// How much the store has read so far, for a test that compares what commands read beside few and many documents.
const TestOrder kReading{
    "store_reading", [](const RealtimeObject&, const RealtimeObject& reply) { reply.PutLong("rows", StoreReading()); }};

}  // namespace

void OpenStore(const std::string& file, bool syncToDisk) {
  statements.clear();
  fieldsRead.clear();
  knownIndexes.clear();
  sqlite3* opened = nullptr;
  sqlite3_open(file.c_str(), &opened);
  database.reset(opened);
  try {
    queryRows("PRAGMA locking_mode = EXCLUSIVE");
    queryRows(syncToDisk ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = OFF");
    queryRows("PRAGMA journal_mode = WAL");
    queryRows(
        "CREATE TABLE IF NOT EXISTS documents (collection TEXT, id TEXT, body TEXT, PRIMARY KEY (collection, id))");
    queryRows(
        "CREATE TABLE IF NOT EXISTS ordered (name TEXT, id TEXT, grp INTEGER, number INTEGER, made INTEGER, "
        "PRIMARY KEY (name, id))");
    queryRows("CREATE INDEX IF NOT EXISTS ordered_by_number ON ordered (name, grp, number DESC, made)");
    queryRows(
        "CREATE TABLE IF NOT EXISTS looked_up (name TEXT, id TEXT, grp INTEGER, text TEXT, made INTEGER, "
        "PRIMARY KEY (name, id))");
    queryRows("CREATE INDEX IF NOT EXISTS looked_up_by_text ON looked_up (name, grp, text, made)");
    // The kept indexes of either kind that the store has filled, by name.
    queryRows("CREATE TABLE IF NOT EXISTS orders_filled (name TEXT PRIMARY KEY)");
    for (const DocumentOrder& order : Registered<DocumentOrder>()) keep(order);
    for (const DocumentLookup& lookup : Registered<DocumentLookup>()) keep(lookup);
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
    if (transaction->begun) queryRows("COMMIT");
  } catch (...) {
    const Transaction refused = std::move(*std::exchange(transaction, std::nullopt));
    // What was read of a document after it was written is undone with the writing, and so is the filling of an index.
    for (const auto& [key, document] : refused.documents) fieldsRead.erase(key);
    for (const std::string& name : refused.indexesFilled) knownIndexes.at(name).filled = false;
    // A full disk has rolled the transaction back already.
    if (!sqlite3_get_autocommit(database.get())) queryRows("ROLLBACK");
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
