#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace vorn {

class TemplateLibrary;

struct TemplateFile {
  std::string path;
  std::string text;
  pugi::xml_document document;

  /// "file:line".
  std::string PlaceOf(std::ptrdiff_t offset) const;
};

struct TemplateDefinition {
  const TemplateFile* file = nullptr;
  pugi::xml_node root;
  /// The element whose attributes are the parameters; none for a file that is just one tree.
  pugi::xml_node header;
  bool loadable = true;
};

/// Builds one template's tree. Throws `Error` at the first thing that is wrong with it.
class TemplateBuilder {
 public:
  struct Error : std::runtime_error {
    Error(std::string place, const std::string& what) : std::runtime_error(what), place(std::move(place)) {}
    std::string place;
  };

  explicit TemplateBuilder(TemplateLibrary& library) : library(library) {}

  Ref<Node> Build(const TemplateDefinition& definition, std::string_view name, const std::vector<std::string>& matches);
  /// Moves the children of a built tree to the top of the scene, and only then lets their hooks run.
  static void Launch(Node& tree);

 private:
  /// One use of a template: its arguments, and the element whose children fill its slots.
  struct Scope {
    const TemplateFile* file = nullptr;
    std::map<std::string, std::string, std::less<>> values;
    pugi::xml_node user;
    const Scope* userScope = nullptr;
    int depth = 0;
  };

  /// An element with its attributes filled in; the empty ones are gone.
  struct Element {
    pugi::xml_node xml;
    const TemplateFile* file = nullptr;
    std::vector<std::pair<std::string, std::string>> attributes;

    std::string Take(std::string_view name);
    bool Has(std::string_view name) const;
    [[noreturn]] void Fail(const std::string& what) const;
  };

  /// A field's address and type.
  struct Target {
    void* address = nullptr;
    const FieldType* type = nullptr;
    explicit operator bool() const { return type; }
  };

  struct NodeInfo {
    Node* node;
    Element element;
    bool named = false;
    bool sized[2] = {false, false};
  };

  static Element read(pugi::xml_node xml, const Scope& scope);
  static Scope scopeFor(const TemplateDefinition& definition, Element* user, const Scope* userScope);
  void addChild(pugi::xml_node xml, const Scope& scope, Node& parent);
  void fillSlot(pugi::xml_node slot, const Scope& scope, Node& parent);
  const TemplateDefinition* definitionOf(pugi::xml_node xml) const;
  void passParameters(Element& user, Element& pieceRoot) const;
  size_t buildElement(Element element, const Scope& scope, Node* parent);
  size_t createNode(const Element& element, Node* parent);
  void applyAttributes(Element element, size_t index);
  bool applyNodeAttribute(const Element& element, NodeInfo& info, std::string_view name, const std::string& value);
  bool applyPlacement(const Element& element, NodeInfo& info, std::string_view name, const std::string& value);

  void setComponentField(const Element& element, Node& node, std::string_view name, const std::string& value);
  void setValue(const Element& element, Target target, std::string_view name, const std::string& value);
  void setReference(const Element& element, Target target, const std::string& value);
  static Target locate(Component& component, std::string_view path);
  static void bindField(const Element& element, Node& node, const std::string& path);
  static void bindClick(const Element& element, Node& node, const std::string& call);
  void addRecord(Element element, Node& node);
  static void checkRequired(const NodeInfo& info);
  static void settleSize(const NodeInfo& info);

  TemplateLibrary& library;
  std::unique_ptr<Node> root;
  std::vector<NodeInfo> nodes;
  /// Bindings wait until the whole tree stands, since the component that they belong to may be added last.
  std::vector<std::function<void()>> deferred;
};

}  // namespace vorn
