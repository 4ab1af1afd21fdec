/*
 * Loads each template by name, from the two built-in libraries and then from each shipped bundle,
 * and checks the tree that comes back. The bundle names are taken from the folders on disk, so a
 * new bundle is covered without a change here.
 */
#include <filesystem>

#include "engine/assets/bundle.h"
#include "engine/assets/scenes.h"
#include "engine/assets/template_library.h"
#include "engine/ui/text.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

void expectSound(const Ref<Node>& tree, const std::string& name) {
  // The assertion leaves this helper alone, so the templates after a broken one are still checked.
  ASSERT_TRUE(tree) << name << " does not load";
  for (const Ref<Text>& label : tree->GetAllInChildren<Text>(true)) {
    const std::string& key = label->GetKey();
    // A missing text shows itself by Localised giving the key back.
    if (!key.empty()) EXPECT_NE(Localised(key), key) << "no text for the key of " << label->GetNode()->Path();
  }
}

/// The folders below `bundles/` that hold templates.
std::set<std::string> shippedBundles() {
  const std::filesystem::path root = Resources::ContentRoot() + "/bundles";
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // Many files in one folder give one name, and a nested folder gives a path such as "a/b".
    if (entry.is_regular_file()) names.insert(entry.path().parent_path().lexically_relative(root));
  }
  return names;
}

TEST(Content, EveryTemplateLoadsAndHasItsTexts) {
  Game game;
  for (TemplateLibrary* library : {&Resources::Templates(), &Scenes::Templates()}) {
    for (const std::string& name : library->Names()) expectSound(library->Load(name), name);
  }
  for (const std::string& bundleName : shippedBundles()) {
    const Shared<Bundle> bundle = Bundle::OpenShipped(bundleName);
    for (const std::string& name : bundle->TemplateNames()) expectSound(bundle->LoadTemplate(name), name);
  }
}

}  // namespace
}  // namespace vorn
