#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json.h"

namespace vorn::sandbox {

/// The stored JSON document of a collection ("guilds") under an id. Change it in place: it is saved when the command
/// succeeds. A document that does not exist is empty, and one that is left empty is deleted. Do not keep the handle
/// beyond the command.
JsonMap Document(const std::string& collection, const std::string& id);
/// Whether the collection holds a document under the id, found without a read of it.
bool DocumentExists(const std::string& collection, const std::string& id);
/// The ids of a collection's documents, oldest first.
std::vector<std::string> DocumentIds(const std::string& collection);
/// The values that a document holds at those paths ("$.info.full_name"), nulls where it holds none or when there is no
/// such document: without the cost of reading the rest of it, which a look at a big document would feel.
JsonList DocumentFieldsOf(const std::string& collection, const std::string& id, const std::vector<std::string>& paths);

/// Where a document stands in a kept order: the group among whose documents it is compared, and its number.
struct OrderPlace {
  int64_t group = 0;
  int64_t number = 0;
  /// False for a document that the order leaves out, which DocumentsBefore still places where its number would put it.
  bool held = true;
};

/// A number of each of a collection's documents, which the store keeps in order beside the documents, in step with
/// every save, so that the documents that hold the most, or those nearest to a number, are found without a look at the
/// others: what a ranking or a search over all the players needs beside very many. An order made before the store
/// opens, as a feature file's constants are, is filled then from the documents that it holds, once for each store; one
/// made later is filled at its first use, which reads every document of its collection: declare each as a constant.
///
/// A document's place is reckoned once, by `place`, in C++, from the document's values at `paths` alone: the same
/// reckoning fills the order and follows every save.
struct DocumentOrder {
  using Reckoning = std::function<std::optional<OrderPlace>(const JsonMap& document)>;

  /// The order of a number at a path.
  DocumentOrder(std::string collection, std::string path, int64_t missing, std::string groupPath = "",
                std::string objectPath = "");
  /// The order of a number that no one path holds, reckoned from what the document holds at `paths`; none leaves a
  /// document out, even of DocumentsBefore. `name` tells it apart from the collection's other orders, so that a store
  /// keeps what each has filled: a changed rule needs a new name.
  DocumentOrder(std::string collection, std::string name, std::vector<std::string> paths, Reckoning place);

  std::string collection;
  /// Where a document holds its number, such as "$.features.arena.elo"; empty for a reckoned order.
  std::string path;
  /// The number of a document that holds none there.
  int64_t missing = 0;
  /// When set, documents are compared only with those that hold the same number here, such as "$.info.server_id".
  std::string groupPath;
  /// When set, only documents that hold an object with something in it here are in the order.
  std::string objectPath;
  /// Whether documents are compared only within their group; the group asked for is ignored otherwise.
  bool grouped = true;
  std::string name;
  std::vector<std::string> paths;
  Reckoning place;
};

/// The ids of the first documents in the order, of those in the group when it has one: the highest numbers first, and
/// documents of equal numbers oldest first.
std::vector<std::string> HighestDocuments(const DocumentOrder& order, int64_t group, int limit);
/// How many documents of the group come before that one in the order, as HighestDocuments lists them.
int64_t DocumentsBefore(const DocumentOrder& order, int64_t group, const std::string& id);
/// Shows `visit` the documents of the group, nearest to the number first, and of equal distances oldest first, until it
/// answers false.
void VisitNearestDocuments(const DocumentOrder& order, int64_t group, int64_t number,
                           const std::function<bool(const std::string& id, int64_t distance)>& visit);

/// A text of each of a collection's documents, which the store keeps indexed beside the documents, in step with every
/// save, so that the documents that hold a given text are found without a look at the others: a name that must be
/// free among very many players. It is made and filled as a DocumentOrder is.
struct DocumentLookup {
  DocumentLookup(std::string collection, std::string path, std::string groupPath = "", bool anyCase = false);

  std::string collection;
  /// Where a document holds its text, such as "$.info.full_name". A document that holds no text there is found by none.
  std::string path;
  /// When set, documents are found only among those that hold the same number here, such as "$.info.server_id".
  std::string groupPath;
  /// Whether a text is found whatever the case of its letters: "Moonlit" finds "moonlit".
  bool anyCase = false;
};

/// The ids of the documents of the group that hold exactly that text (or that text in any case), oldest first.
std::vector<std::string> DocumentsHolding(const DocumentLookup& lookup, int64_t group, const std::string& text);

/// 1, 2, 3 and so on for each counter's name, across restarts.
int NextNumber(const std::string& counter);

/// Runs the action once the current command has been saved, and not at all when it is refused.
void AfterCommit(std::function<void()> action);
/// Runs the action once the current command is over, saved or refused, in its place among those of AfterCommit: for
/// news of state that a refusal does not undo, such as a battle's rules that have moved on.
void AfterCommand(std::function<void()> action);
/// Runs the action if the current command is refused, to undo what it changed outside the store: state that stands for
/// something that only a commit brings about, such as a timer.
void IfRefused(std::function<void()> action);

// For the server.

/// Another sandbox has the store open.
struct StoreInUse : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// How much the store has read since it opened: the rows that its statements have given and the rows that they have
/// stepped through in a look over a whole table. What a command adds shows whether it reads more beside more
/// documents.
int64_t StoreReading();

/// Throws when the file cannot be opened, and StoreInUse when another sandbox has it open.
void OpenStore(const std::string& file, bool syncToDisk);
/// Runs one command: all its changes are saved, or none when it throws.
void Transact(const std::function<void()>& command);
/// The same for work that nobody waits for: a failure is logged under the name.
void TransactOrLog(const std::string& name, const std::function<void()>& work);

}  // namespace vorn::sandbox
