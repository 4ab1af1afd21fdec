/*
 * Loads XML templates, shows and clones the nodes built from them, and checks what becomes of
 * bindings, layout, hit testing and toggles. The sample components supply fields and an operation
 * for the markup to name. Some tests build a TemplateLibrary by hand; others go through Show of
 * the Driver base and then look nodes up by name. Mistakes in markup come back as faults, which a
 * test takes with TakeFaults right after the step that causes them.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/assets/bundle.h"
#include "engine/assets/prefab.h"
#include "engine/assets/template_library.h"
#include "engine/scene/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct SamplePanel : Component {
  // A field path with empty brackets adds the next element, so the second button and the second
  // label end up in the same Tab although separate tags bind them.
  struct Tab {
    Ref<Button> button;
    Ref<Text> label;
    FIELDS(button, label)
  };

  void OnPick(int number) { picked.push_back(number); }

  Ref<Text> title;
  std::vector<Tab> tabs;
  std::vector<int> picked;
  FIELDS(title, tabs)
  OPERATIONS(OnPick)
};
REGISTER_COMPONENT(SamplePanel)

struct SampleWindow : SamplePanel {
  Ref<Node> row;
  OPTIONAL_FIELDS(row)
};
REGISTER_COMPONENT(SampleWindow)

struct SampleOwner : Component {
  Prefab<Text> later;
  FIELDS(later)
};
REGISTER_COMPONENT(SampleOwner)

struct Templates : testing::Test, Driver {};

TEST_F(Templates, PiecesSlotsRecordsAndOperationsBindAndSurviveCloning) {
  TemplateLibrary library("test", {{"a.xml", R"xml(<Templates>
    <Piece name="Box" heading=""><Column><Text field="{heading}" text="Old"/><Row gap="10"><Slot/></Row></Column></Piece>
    <Template name="row_*"><Text text="Row {1}"/></Template>
    <Template name="Main"><Canvas><Box component="SampleWindow" heading="title" row="row_7">
      <Image repeat="2" size="80" component="Button" field="tabs[].button" click="OnPick({i})">
        <Text field="tabs[].label" text="{i}"/>
      </Image>
    </Box></Canvas></Template></Templates>)xml"}},
                          nullptr);
  // The repeat makes two buttons, with {i} counting from 1, so the click of tabs[1] picks 2. The
  // name row_7 fits the template row_*, whose {1} becomes the matched 7.
  const Ref<Node> first = library.Load("Main")->Clone();
  const auto original = first->GetInChildren<SampleWindow>();
  original->title->SetText("New");
  original->tabs[1].button->OnClick = [] { ADD_FAILURE() << "a handler added in code was cloned"; };

  // A clone's fields must point into the clone: the tap reaches the copy's own OnPick and leaves
  // the original's list empty. State set on the original, here the title, is carried over, while
  // the handler assigned in code is not.
  const auto copy = first->Clone()->GetInChildren<SampleWindow>();
  Tap(copy->tabs[1].button);
  EXPECT_THAT(copy->picked, ElementsAre(2));
  EXPECT_THAT(original->picked, ElementsAre());
  EXPECT_EQ(TextOf(copy->title), "New");
  EXPECT_NE(copy->tabs[1].label, original->tabs[1].label);
  EXPECT_EQ(TextOf(copy->row->Clone()), "Row 7");
}

TEST_F(Templates, APrefabIsBuiltOnlyWhenFirstAskedForAndCloningKeepsItsName) {
  const auto library = [](const char* late) {
    return std::make_unique<TemplateLibrary>(
        "test",
        FileSet{{"a.xml", fmt::format(R"xml(<Templates><Template name="Late">{}</Template>
          <Template name="Main"><Node component="SampleOwner" later="Late"/></Template></Templates>)xml",
                                      late)}},
        nullptr);
  };
  const auto sound = library(R"(<Text text="Late"/>)");
  const auto copy = sound->Load("Main")->Clone()->Clone()->Get<SampleOwner>();
  EXPECT_EQ(TextOf(copy->later.Get()->GetNode()->Clone()), "Late");

  const auto broken = library(R"(<Text text="Late" colour="red"/>)");
  const auto owner = broken->Load("Main")->Clone()->Get<SampleOwner>();
  // The markup of Late is faulty, yet loading and cloning Main raises nothing; the fault appears
  // once Get asks for the prefab.
  EXPECT_THAT(TakeFaults(), ElementsAre());
  EXPECT_FALSE(owner->later.Get());
  EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("unknown attribute colour")));

  TemplateLibrary nowhere("test", {{"b.xml", R"xml(<Templates>
    <Template name="Main"><Node component="SampleOwner" later="Nowhere"/></Template></Templates>)xml"}},
                          nullptr);
  // A name that no template has is found out earlier, at loading, so Load itself comes back empty.
  EXPECT_FALSE(nowhere.Load("Main"));
  EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("no template Nowhere")));
}

TEST_F(Templates, EachMistakeIsOneFaultWithFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"<Nod/>", "unknown tag"},
      {"<Text colour='red'/>", "unknown attribute colour"},
      {"<Image picture='no such picture'/>", "no such picture"},
      {"<Text field='titel'/>", "titel"},
      {"<SamplePanel/>", "unbound fields: title"},
      {"<SamplePanel><Node field='title'/></SamplePanel>", "lacks the component"},
      {"<SamplePanel><Button click='OnPick(x)'/></SamplePanel>", "bad argument"},
      {"<Node size='wide'/>", "bad size"},
      {"<Shown/>", "contains itself"},
      {"<Node></Text>", "mismatch"},
  };
  for (const auto& [xml, message] : cases) {
    EXPECT_FALSE(Show(std::string("<Node>\n") + xml + "</Node>")) << xml;
    EXPECT_THAT(TakeFaults(), ElementsAre(AllOf(HasSubstr("shown.xml:2"), HasSubstr(message))));
  }
}

TEST_F(Templates, BundleNamesStayInTheirFolderAndGarbageIsNoBundle) {
  // Neither a step up to the parent folder nor an absolute path may open a bundle. The bytes
  // further down begin with the signature of a zip entry, which alone must not be enough.
  EXPECT_FALSE(Bundle::OpenShipped("../kit"));
  EXPECT_FALSE(Bundle::OpenShipped("/etc"));
  EXPECT_FALSE(Bundle::FromBytes("cut", "PK\3\4 and no more"));
}

TEST_F(Templates, LayoutIsSettledWhenReadAndFollowsChanges) {
  Show(R"(<Canvas><Column name='list' width='300' gap='10' padding='5' stretch='true'>
    <Row name='row' height='40'><Node size='100 40'/><Node name='rest' grow='1' height='40'/></Row>
    <Text name='words' wrap='true' text='short'/>
  </Column></Canvas>)");
  // Inside the padding the list is 300 - 2 * 5 = 290 wide; the fixed node takes 100 and the
  // growing one the other 190. The height is 5 + 40 + 10 + line + 5, and 5 + 40 + 5 = 50 once the
  // text and its gap are gone. No frame is run between a change and the read that follows it.
  EXPECT_EQ(Get("rest")->Size().x, 190);
  const float line = Get("words")->Size().y;
  EXPECT_EQ(Get("list")->Size().y, 60 + line);
  Get<Text>()->SetText("far too many words to stand on one line of this narrow list");
  EXPECT_GT(Get("list")->Size().y, 60 + 1.5f * line);
  Get("words")->Destroy();
  EXPECT_EQ(Get("list")->Size().y, 50);
  EXPECT_EQ(Get("row")->ScreenPosition(), Screen::Size() / 2);
}

// A row that a grid places keeps its size, so what is inside it can be read while the grid waits; the row's own place
// cannot.
TEST_F(Templates, AReadSettlesOnlyTheLayoutThatCanChangeIt) {
  Show(R"(<Canvas><Grid name='grid' cell='100' columns='2'>
    <Node name='first' size='80 80'><Node name='label' size='20 10'/></Node>
  </Grid></Canvas>)");
  Frames(1);
  const Ref<Node> first = Get("first");
  const Ref<Node> second = first->Clone(Get("grid"));
  const Ref<Node> label = second->Find("label");
  // GetPlacement returns the stored position without settling the grid, so it can show that
  // reading the label left the clone unplaced. LocalPosition at the end does settle it, one cell
  // of 100 to the right.
  const Vec2 unplaced = second->GetPlacement().position;
  EXPECT_EQ(label->LocalPosition(), first->Find("label")->LocalPosition());
  EXPECT_EQ(label->Size(), Vec2(20, 10));
  EXPECT_EQ(second->GetPlacement().position, unplaced);
  EXPECT_EQ(second->LocalPosition() - first->LocalPosition(), Vec2(100, 0));
}

TEST_F(Templates, OneOrderDecidesHitsAcrossCamerasCanvasesAndSprites) {
  Show(R"(<Node><Camera/>
    <Canvas name='overlay' order='1'><Node size='50' component='Mask'><Image name='clipped' size='400'/></Node></Canvas>
    <Canvas mode='camera' sortingLayer='Home' order='200'>
      <Image name='lifted' size='300' component='Canvas' order='201'/>
      <Image name='shade' fill='0'/>
    </Canvas>
    <SpriteRenderer name='pet' size='2' sortingLayer='Pet' order='0' tappable='true'/>
  </Node>)");
  // From the centre the mask reaches 25, the sprite 100 (2 units of 100 each) and the lifted image
  // 150, so each step outwards uncovers the next. The overlay wins with order 1, and the pet's 0
  // beats 201 because the layer counts before the order.
  const auto hitAt = [](float x) { return Input::HitTest(Screen::Size() / 2 + Vec2{x, 0})->Name(); };
  EXPECT_EQ(hitAt(20), "clipped");
  EXPECT_EQ(hitAt(90), "pet");
  EXPECT_EQ(hitAt(140), "lifted");
  EXPECT_EQ(hitAt(200), "shade");
  EXPECT_NEAR(Get("lifted")->LocalToWorld({100, 0}).x, 1, 1e-4);
}

// An overlay that names a layer stays above the cameras, by order alone, until a camera draws something at a later
// layer; then it goes under that. The closed chat's handle is one: above the town that a later camera draws and under
// the popups, but under a screen that a camera draws at a later layer.
TEST_F(Templates, AnOverlayThatNamesALayerGoesUnderWhatACameraDrawsAtALaterOne) {
  constexpr const char* kGuild =
      "<Canvas mode='camera' sortingLayer='Module' order='5'><Image name='guild' fill='0'/></Canvas>";
  constexpr const char* kTown =
      "<Canvas mode='camera' sortingLayer='Home' order='20' component='Camera' depth='1'>"
      "<Image name='town' fill='0'/></Canvas>";
  constexpr const char* kPopup = "<Canvas order='50'><Image name='popup' fill='0'/></Canvas>";
  // With the guild drawn at a later layer the handle drops beneath it, and then its order counts
  // against the town's 20 in their shared layer: 100 stays above the town, 10 goes under. With the
  // town alone even order 1 stays on top.
  const struct {
    std::string scene;
    const char* handle;  // the overlay's layer and order
    const char* hit;
  } kCases[] = {
      {kTown, "sortingLayer='Home' order='1'", "handle"},
      {std::string(kTown) + kPopup, "sortingLayer='Home' order='1'", "popup"},
      {kGuild, "sortingLayer='Home' order='1'", "guild"},
      {kGuild, "order='1'", "handle"},
      {kGuild, "sortingLayer='Effect UI' order='0'", "handle"},
      {std::string(kGuild) + kTown, "sortingLayer='Home' order='100'", "handle"},
      {std::string(kGuild) + kTown, "sortingLayer='Home' order='10'", "town"},
  };
  for (const auto& row : kCases) {
    const Ref<Node> shown = Show(fmt::format(
        "<Node><Camera/>{}<Canvas {}><Image name='handle' fill='0'/></Canvas></Node>", row.scene, row.handle));
    EXPECT_EQ(Input::HitTest(Screen::Size() / 2)->Name(), row.hit) << row.scene << " " << row.handle;
    shown->Destroy();
    Frames();
  }
}

TEST_F(Templates, AGroupKeepsExactlyOneToggleOnAndReportsOnlyChanges) {
  Show(
      "<Canvas><Row component='ToggleGroup'><Image repeat='2' name='tab{i}' size='80' "
      "component='Toggle'/></Row></Canvas>");
  std::string changes;
  for (const std::string name : {"tab1", "tab2"}) {
    Get(name)->Get<Toggle>()->OnValueChanged = [&, name](bool on) { changes += name + (on ? "+" : "-"); };
  }
  Get("tab1")->Get<Toggle>()->SetIsOn(true);
  // Tapping the tab that is already on reports nothing, and a switch reports the old tab going off
  // before the new one goes on.
  Tap("tab1");
  Tap("tab2");
  EXPECT_EQ(changes, "tab1+tab1-tab2+");
}

}  // namespace
}  // namespace vorn
