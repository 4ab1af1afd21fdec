/*
 * Drives the engine's widgets as a user would and checks what they report, where they stand and
 * what is drawn of them. Many tests hand a snippet of markup to Show, which puts it on a canvas
 * and runs frames to settle it, and then tap, drag, type or wait through the Driver while handlers
 * note events in local lists. The later tests build a DrawList to see which graphics it holds, or
 * draw one into a Renderer and read pixels back. Loops over several scenes destroy each before the
 * next, since nodes are looked up by name.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <set>
#include <tuple>

#include "engine/audio/audio_source.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/draw_list.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/wrap_list.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

using testing::ElementsAre;

class Widgets : public testing::Test {
 protected:
  template <class T>
  Ref<T> Show(const std::string& xml) {
    const Ref<T> widget = driver.Show("<Canvas>" + xml + "</Canvas>")->GetInChildren<T>();
    driver.Frames();
    return widget;
  }

  Vec2 Centre(const Locator& target) const { return driver.Get(target)->ScreenRect().Center(); }

  Driver driver;
};

/// A screen that decides the taps on its control named "Idle": they do nothing while it is quiet.
class QuietScreen : public Component, public InertTaps {
 public:
  bool quiet = true;
  std::string_view WhyTapInertBelow(const Node& control) const override {
    return quiet && control.Name() == "Idle" ? "the screen is quiet" : "";
  }
};
REGISTER_COMPONENT(QuietScreen)

TEST_F(Widgets, AControlOrTheScreenAboveItSaysWhenATapOnItDoesNothing) {
  const Ref<Node> shown = driver.Show(R"(<Canvas><Column gap="4">
    <Image name="Plain" component="Button" size="60"/>
    <Image name="Off" component="Button" interactable="false" size="60"/>
    <Row component="ToggleGroup"><Image repeat="2" name="Tab{i}" component="Toggle" size="60"/></Row>
    <Row component="ToggleGroup" allowSwitchOff="true"><Image name="Free" component="Toggle" size="60"/></Row>
    <Row name="Screen" component="QuietScreen">
      <Image name="Idle" component="Button" size="60"/><Image name="Busy" component="Button" size="60"/>
    </Row></Column></Canvas>)");
  // Both toggles go on before the handlers are attached, so that the counts hold taps alone.
  driver.Get("Tab1")->Get<Toggle>()->SetIsOn(true);
  driver.Get("Free")->Get<Toggle>()->SetIsOn(true);
  driver.Frames();
  std::map<std::string, int> acted;
  for (const Ref<Pressable>& control : shown->GetAllInChildren<Pressable>()) {
    const std::string name = control->GetNode()->Name();
    if (const Ref<Button> button = control->GetNode()->Get<Button>()) button->OnClick += [&, name] { ++acted[name]; };
    if (const Ref<Toggle> tab = control->GetNode()->Get<Toggle>())
      tab->OnValueChanged += [&, name](bool) { ++acted[name]; };
  }

  // An empty reason means that a tap does something. Tab1 and Free are both on, but the group of
  // Free allows switching off, so a tap there still changes something.
  const struct {
    const char* control;
    std::string_view why;
  } kCases[] = {
      {"Plain", ""},
      {"Off", "it looks greyed, to say that it cannot be used now"},
      {"Tab1", "switching to the tab that is already shown does nothing"},
      {"Tab2", ""},
      {"Free", ""},
      {"Idle", "the screen is quiet"},
      {"Busy", ""},
  };
  for (const auto& [control, why] : kCases) {
    EXPECT_EQ(Input::WhyTapInert(*driver.Get(control)), why) << control;
  }
  // The engine's own controls say so exactly when their handler passes the tap over.
  for (const char* control : {"Plain", "Off", "Tab1", "Free"}) {
    // The reason is read before the tap, which may change it. Either a handler has then run or the
    // control was inert, never both and never neither. Idle is not among these because its reason
    // comes from the screen, not from the control.
    const bool inert = !Input::WhyTapInert(*driver.Get(control)).empty();
    driver.TapMiddle(control);
    EXPECT_NE(acted[control] > 0, inert) << control;
  }
  driver.Get("Screen")->Get<QuietScreen>()->quiet = false;
  EXPECT_EQ(Input::WhyTapInert(*driver.Get("Idle")), "");
}

TEST_F(Widgets, InputEditsByCharacterAtTheCaret) {
  const auto input = Show<TextInput>(R"(<Input limit="4"/>)");
  std::vector<std::string> changes;
  input->OnValueChanged += [&](std::string text) { changes.push_back(text); };
  // The tab is dropped and the limit of 4 counts characters, so a, ờ, the fox and b get in.
  driver.Type("Input", "aờ\t🦊bcd");
  // Left steps back over b and Backspace takes the whole fox. Backspace at the very start changes
  // nothing and reports nothing; Delete then takes a. Two characters are left, so of the three
  // typed next the first two go in ahead of them.
  for (const Key key : {Key::Left, Key::Backspace, Key::Home, Key::Backspace, Key::Delete}) driver.PressKey(key);
  driver.Send({.type = InputEvent::Type::Text, .text = "<b>"});
  EXPECT_THAT(changes, ElementsAre("aờ🦊b", "aờb", "ờb", "<bờb"));
}

TEST_F(Widgets, InputFiltersAndHidesPasswords) {
  const auto input = Show<TextInput>(R"(<Input filter="integer"/>)");
  input->SetText("-1-2x.3");
  EXPECT_EQ(input->GetText(), "-123");
  input->SetFilter(InputFilter::Password);
  // One bullet stands for each character, not for each byte of the UTF-8.
  input->SetText("pä");
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("••"));
}

TEST_F(Widgets, AnEditEndsOnceByEnterOrByATapElsewhere) {
  const auto input = Show<TextInput>(R"(<Input name="A" y="100"/><Input name="B"/>)");
  std::vector<std::string> events;
  input->OnSubmit += [&](std::string text) { events.push_back("submit " + text); };
  input->OnEndEdit += [&](std::string text) { events.push_back("end " + text); };
  driver.Type("A", "1");
  driver.PressKey(Key::Enter);
  // Enter has ended the edit, so this key must not reach the text; otherwise the 1 would be
  // missing from the 12 expected later.
  driver.PressKey(Key::Backspace);
  driver.Type("A", "2");
  driver.Type("B", "3");
  EXPECT_THAT(events, ElementsAre("submit 1", "end 1", "end 12"));
  EXPECT_EQ(input->GetText(), "12");
}

TEST_F(Widgets, DraggingAListTapsNothingAndComesToRestInBounds) {
  const auto view = Show<ScrollView>(R"(<List gap="0"><Image component="Button" repeat="9" height="100"/></List>)");
  int taps = 0;
  for (const auto& button : view->GetNode()->GetAllInChildren<Button>()) button->OnClick += [&] { ++taps; };
  const Vec2 centre = Centre("List");
  driver.Drag(centre, centre + Vec2{0, 40});
  driver.Wait(3s);
  // The drag covered 40, so anything past that comes from the glide.
  EXPECT_GT(view->Content()->AnchoredPosition().y, 60) << "it glides on";
  driver.Drag(centre, centre - Vec2{0, 300});
  driver.Wait(3s);
  EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 1);
  // Both drags began on a button, which must not take the release for a tap.
  EXPECT_EQ(taps, 0);

  // Position 0 is the bottom: nine rows of 100 with 600 scrolled off leave a view 300 high. With
  // seven rows gone the remaining 200 fit into it, so the content must return to 0 without a drag
  // or a wait.
  view->SetVerticalPosition(0);
  EXPECT_FLOAT_EQ(view->Content()->AnchoredPosition().y, 600);
  for (int i = 0; i < 7; ++i) view->Content()->Child(0)->Destroy();
  driver.Frames();
  EXPECT_FLOAT_EQ(view->Content()->AnchoredPosition().y, 0) << "what is left is in view at once";
}

TEST_F(Widgets, AnInnerListPassesOnWhatRunsAcrossIt) {
  const auto outer = Show<ScrollView>(R"(
    <List inertia="false"><SideList height="900" inertia="false"><ItemCell repeat="20"/></SideList></List>)");
  const auto inner = outer->Content()->GetInChildren<ScrollView>();
  const Vec2 centre = Centre("List");
  // The first drag runs along the outer list, the second along the inner one. The 5 that each
  // strays sideways moves nothing, since a list follows its own axis.
  driver.Drag(centre, centre + Vec2{5, 80});
  driver.Drag(centre, centre + Vec2{-90, 5});
  // The wheel turns over the inner list but moves the outer one, adding 70 to the 80 dragged.
  driver.Send({.type = InputEvent::Type::Wheel, .position = centre, .wheel = {0, -1}});
  EXPECT_NEAR(outer->Content()->AnchoredPosition().y, 80 + 70, 0.1);
  EXPECT_NEAR(inner->Content()->AnchoredPosition().x, -90, 0.1);
}

TEST_F(Widgets, TheBarAndItsViewMoveEachOther) {
  const auto view = Show<ScrollView>(R"(<List><Node height="1200"/></List>)");
  const auto bar = driver.Get<ScrollBar>();
  view->SetVerticalPosition(0.5f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  // Position 1 is the top and 0 the bottom, so pulling the handle down takes the view from 0.5 to
  // 0.
  driver.Drag(Centre("Handle"), Centre("Handle") - Vec2{0, 200});
  EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 0);
}

class NumberRows : public ListSource {
 public:
  int count = 1000;
  Ref<Node> row;

  int GetNumberOfCells(RecyclingList&) override { return count; }
  float GetCellViewSize(RecyclingList&, int) override { return 100; }
  // The scroller may hand back a cell that showed another row before, so the text is set each
  // time.
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int) override {
    const Ref<CellView> cell = scroller.GetCellView(row);
    cell->GetComponent<Text>()->SetText(std::to_string(dataIndex));
    return cell;
  }
};

TEST_F(Widgets, ARecyclingListHoldsOnlyTheRowsInView) {
  const auto list = Show<RecyclingList>(R"(<RecycledList height="250"/><Text name="Line" active="false"/>)");
  const auto source = list->GetNode()->Add<NumberRows>();
  // GetCellView builds its cells from this row, so the source gets it before the list gets the
  // source.
  source->row = list->GetNode()->Parent()->Find("Line");
  list->SetSource(source);
  EXPECT_THAT(driver.VisibleTexts(), testing::UnorderedElementsAre("0", "1", "2"));
  list->JumpToDataIndex(500);
  EXPECT_NEAR(list->GetCellViewAtDataIndex(500)->GetNode()->ScreenRect().Max().y, list->GetNode()->ScreenRect().Max().y,
              0.1);
  // Past the end the list stops at its last 250: half of row 997, then 998 and 999.
  list->JumpToDataIndex(5000);
  EXPECT_THAT(driver.VisibleTexts(), testing::UnorderedElementsAre("997", "998", "999"));
  EXPECT_LE(driver.Get("Content")->ChildCount(), 4);
  source->count = 1;
  list->ReloadData(1);
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("0"));
}

TEST_F(Widgets, ADropdownReportsTheTappedOption) {
  const auto dropdown = Show<Dropdown>(R"(<Dropdown options="Fox Owl"/>)");
  std::vector<int> chosen;
  dropdown->OnValueChanged += [&](int index) { chosen.push_back(index); };
  driver.Tap("Dropdown");
  driver.Tap("rowTemplate#1");
  // Index 7 lies outside the two options, so it neither reports nor replaces Owl.
  dropdown->SetValue(7);
  EXPECT_THAT(chosen, ElementsAre(1));
  EXPECT_THAT(driver.VisibleTexts(), ElementsAre("Owl"));
}

TEST_F(Widgets, ADropdownsListStaysOnTheScreenBesideItsBox) {
  struct Case {
    const char* placing;
    const char* options;
    bool below;
    float height;
  };
  // The kit's box is 46 tall, its list at most 240 and its rows 36 apart. A list too tall for either side takes the
  // room below a centred box.
  const float halfRoom = (Screen::CanvasSize().y - 46) / 2 - 4;
  const char* many = "A B C D E F G H";
  // Low on the screen the list opens upwards; raised by 300, the box has room beneath for the 240
  // and the gap, so it opens downwards again.
  for (const auto& [placing, options, below, height] : {
           Case{R"(anchor="top" y="-20")", many, true, 240},
           Case{R"(anchor="bottom" y="20")", many, false, 240},
           Case{R"(anchor="bottom" y="300")", many, true, 240},
           Case{R"(listHeight="2000")", "A B C D E F G H I J K L M N O P", true, halfRoom},
           Case{R"(anchor="bottom" y="20")", "Fox Owl", false, 2 * 36 + 4 + 20},
       }) {
    SCOPED_TRACE(placing + std::string(" ") + options);
    const Ref<Node> shown =
        driver.Show(fmt::format(R"(<Canvas><Dropdown options="{}" {}/></Canvas>)", options, placing));
    driver.Frames();
    driver.Tap("Dropdown");
    const Rect box = driver.Get("Dropdown")->ScreenRect();
    const Rect list = driver.Get("Popup")->ScreenRect();
    // The box is 46 in canvas units, so its height on screen over 46 gives the scale: at 69 pixels
    // it is 1.5, and a list of 240 measures 360.
    EXPECT_NEAR(list.height, height * box.height / 46, 1);
    EXPECT_NEAR(below ? box.y - list.Max().y : list.y - box.Max().y, 4 * box.height / 46, 0.5f);
    EXPECT_GE(list.y, 0);
    EXPECT_LE(list.Max().y, Screen::Size().y);
    shown->Destroy();
    driver.Frames();
  }
}

TEST_F(Widgets, ASilentSourceStillPlaysForTheClipsLength) {
  const auto source = Show<AudioSource>(R"(<AudioSource clip="tone_win"/>)");
  source->PlayOneShot(source->Clip());
  // At 0.1 s before the end it must still play, and at 0.1 s after it must have stopped.
  driver.Wait(Driver::Duration(source->Clip().Length() - 0.1));
  EXPECT_TRUE(source->IsPlaying());
  driver.Wait(0.2s);
  EXPECT_FALSE(source->IsPlaying());
  source->SetLoop(true);
  source->Play();
  driver.Wait(5s);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(Widgets, AWrapListKeepsItsChildrenWithinHalfASpanHoweverFarItMoves) {
  const auto list = Show<WrapList>(R"(<Node component="WrapList" spacing="10" size="40 140">
    <Node name="A" size="40"/><Node name="B" size="40"/><Node name="C" size="40"/></Node>)");
  // The span is 3 * (40 + 10): the spacing counts after the last child too, where the first one
  // follows again.
  EXPECT_FLOAT_EQ(list->Span(), 150);
  const auto placesAt = [&](float offset) {
    list->SetOffset(offset);
    std::vector<float> places;
    // A child's position is within the moving content, so adding the offset gives where the parent
    // sees it.
    for (const Ref<Node>& item : list->Items()) places.push_back(item->AnchoredPosition().y + offset);
    return places;
  };
  // Where each child stands, seen from the parent, follows from the offset alone: forwards, backwards, far away.
  EXPECT_THAT(placesAt(0), ElementsAre(50, 0, -50));
  // C would stand at -50 - 60 = -110, below -75, so one span of 150 is added and it appears at 40.
  EXPECT_THAT(placesAt(-60), ElementsAre(-10, -60, 40)) << "the last child comes round to the top";
  EXPECT_THAT(placesAt(60), ElementsAre(-40, 60, 10));
  EXPECT_THAT(placesAt(150 * 7 + 25), ElementsAre(-75, 25, -25));
  EXPECT_THAT(placesAt(-150 * 9), ElementsAre(50, 0, -50));

  // Moved by anything else, a tween say, it wraps by the next frame.
  const Ref<Node> content = list->GetNode();
  content->SetAnchoredPosition({0, -60});
  driver.Frames();
  EXPECT_FLOAT_EQ(driver.Get("C")->AnchoredPosition().y - 60, 40);
  EXPECT_FLOAT_EQ(WrapList::WrapInto(-75, 150), -75);
  // The range takes in -75 but not 75, so a child exactly at the seam has one place, not two.
  EXPECT_FLOAT_EQ(WrapList::WrapInto(75, 150), -75);
}

/// The colours of the screen as drawn now, at every tenth pixel each way.
std::vector<std::array<float, 4>> drawnScreen() {
  Renderer screen(Screen::Width(), Screen::Height());
  DrawList().Draw(screen);
  std::vector<std::array<float, 4>> colours;
  for (int y = 0; y < Screen::Height(); y += 10) {
    for (int x = 0; x < Screen::Width(); x += 10) {
      const Color pixel = screen.Pixel(x, y);
      colours.push_back({pixel.r, pixel.g, pixel.b, pixel.a});
    }
  }
  return colours;
}

Color drawnAt(Vec2 point) {
  Renderer screen(Screen::Width(), Screen::Height());
  DrawList().Draw(screen);
  return screen.Pixel(static_cast<int>(point.x), static_cast<int>(point.y));
}

// A template's numbers may be anything at all. Whatever the sizes, places, scales, fonts and spacings, the screen is
// laid out and drawn: what has plain numbers beside them is drawn in its place, and once they are gone the screen is
// drawn as it was before them.
TEST_F(Widgets, AbsurdNumbersOfATemplateAreLaidOutAndDrawn) {
  // Plain stands well off the centre and comes last in the canvas, after the absurd ones, so its
  // green must show even if they spread over the screen.
  constexpr const char* kPlain = R"(<Image name="Plain" solid="true" color="#00ff00" size="40" x="-560" y="260"/>)";
  const Ref<Node> plain = driver.Show(fmt::format("<Canvas>{}</Canvas>", kPlain));
  driver.Frames();
  const std::vector<std::array<float, 4>> before = drawnScreen();
  const Vec2 middle = driver.Get("Plain")->ScreenRect().Center();
  ASSERT_EQ(drawnAt(middle).g, 1);
  plain->Destroy();
  driver.Frames();

  // 3e38 is close to the largest float, so doubling it overflows to infinity; 1e-38 lies below the
  // smallest normal one.
  for (const char* number : {"3e38", "-3e38", "1e-38", "inf", "-inf", "nan"}) {
    SCOPED_TRACE(number);
    const Ref<Node> shown = driver.Show(fmt::format(R"(<Canvas>
        <Grid cell="{0}" gap="{0}" padding="{0}" size="{0}"><Image solid="true"/><Image solid="true"/></Grid>
        <Grid cell="10" width="{0}"><Image solid="true"/></Grid>
        <Row gap="{0}" scale="{0}"><Image solid="true" size="{0} 10"/><Text text="a🐾" font="{0}"/></Row>
        <Text text="a b c" font="20" size="{0}" wrap="true" outline="{0}" lineSpacing="{0}" minFont="{0}"/>
        <Image solid="true" pos="{0}" rotation="{0}" filled="radial" amount="{0}"/>
        <Image solid="true" rotation="30" scale="{0}" filled="horizontal" amount="{0}"/>
        <Node scale="{0}" size="{0}"><Image solid="true" size="{0}" sliced="true"/><Text text="a" font="30"/></Node>
        {1}
      </Canvas>)",
                                                    number, kPlain));
    driver.Frames();
    EXPECT_EQ(driver.Get("Plain")->ScreenRect().Center(), middle);
    const Color drawn = drawnAt(middle);
    EXPECT_EQ(std::tuple(drawn.r, drawn.g, drawn.b), std::tuple(0.0f, 1.0f, 0.0f));
    shown->Destroy();
    driver.Frames();
    // Plain is shown afresh and alone: a value kept from the absurd scene would make the picture
    // differ from the first one.
    const Ref<Node> again = driver.Show(fmt::format("<Canvas>{}</Canvas>", kPlain));
    driver.Frames();
    EXPECT_TRUE(drawnScreen() == before);
    again->Destroy();
    driver.Frames();
  }
}

TEST_F(Widgets, AMaskLeavesOutWhatLiesFarOutsideItButNotWhatReachesIn) {
  // The mask spans -50 to 50. ReachingIn spans 70 to 170 and so lies outside, but with its own
  // width of 100 added on each side it becomes -30 to 270 and is kept. FarAway becomes 840 to 960
  // and is left out. Sizeless has no area, yet being in the middle it stays listed.
  Show<Mask>(R"(<Node component="Mask" size="100">
                  <Image name="Inside" solid="true" size="40"/>
                  <Image name="ReachingIn" solid="true" size="100" x="120"/>
                  <Image name="FarAway" solid="true" size="40" x="900"/>
                  <Image name="Sizeless" solid="true" size="0"/>
                </Node>)");
  const DrawList list;
  std::vector<std::string> drawn;
  for (const DrawList::Item& item : list.Items()) drawn.push_back(item.graphic->GetNode()->Name());
  EXPECT_THAT(drawn, testing::Contains("Inside"));
  EXPECT_THAT(drawn, testing::Contains("ReachingIn"));
  EXPECT_THAT(drawn, testing::Contains("Sizeless"));
  EXPECT_THAT(drawn, testing::Not(testing::Contains("FarAway")));
}

// What a row of a list holds is left out with the row, but only when the row lies far outside.
TEST_F(Widgets, AMaskLeavesOutARowFarOutsideItWithAllThatItHolds) {
  // Rows come every 50 down from the mask's top. Below starts at 100, right at the lower edge, and
  // its image, 30 above the row's middle, covers 80 to 100, inside the mask. Far starts at 250,
  // which is 150 beyond the edge and more than its own height of 40, so it is dropped together
  // with Deeper and the image in it.
  Show<Mask>(R"(<Node component="Mask" size="100">
                  <Column gap="10" anchor="top">
                    <Node name="Near" size="100 40"><Image name="InNear" solid="true" size="20"/></Node>
                    <Node size="100 40"/>
                    <Node name="Below" size="100 40"><Image name="ReachingUp" solid="true" size="20" y="30"/></Node>
                    <Node size="100 40"/><Node size="100 40"/>
                    <Node name="Far" size="100 40">
                      <Node name="Deeper"><Image name="InDeeper" solid="true" size="20" y="25"/></Node>
                    </Node>
                  </Column>
                </Node>)");
  const DrawList list;
  std::vector<std::string> drawn;
  for (const DrawList::Item& item : list.Items()) drawn.push_back(item.graphic->GetNode()->Name());
  EXPECT_THAT(drawn, testing::Contains("InNear"));
  EXPECT_THAT(drawn, testing::Contains("ReachingUp")) << "a row just outside may still show a part";
  EXPECT_THAT(drawn, testing::Not(testing::Contains("InDeeper")));
}

// A long list finds the rows near its mask without looking at the others. Whatever has scrolled, moved, grown, hidden
// or reordered its rows since, those drawn are still just the rows whose reach, the row and its own size around it,
// meets the mask, whichever way the rows run.
TEST_F(Widgets, ALongListDrawsTheRowsThatReachIntoItsMaskWhateverChangedThem) {
  struct Layout {
    std::string open, close;
    Vec2 scroll;
  };
  const Layout layouts[] = {
      {R"(<Column name="Rows" anchor="top" y="-3" gap="10">)", "</Column>", {0, 611}},
      {R"(<Column name="Rows" anchor="bottom" y="7" gap="10" reverse="true">)", "</Column>", {0, -611}},
      {R"(<Row name="Rows" anchor="left" x="3" gap="10">)", "</Row>", {-611, 0}},
      {R"(<Row name="Rows" anchor="right" x="-7" gap="0" reverse="true">)", "</Row>", {611, 0}},
      {R"(<Grid name="Rows" anchor="top" y="-3" cell="45" columns="3">)", "</Grid>", {0, 611}},
  };
  const auto row = [&](int index) { return driver.Get("Rows/R" + std::to_string(index)); };
  // Each change is made after the rows' places were taken once. "scrolled" does nothing here
  // because the distance depends on the layout and is applied in the loop. Grown 60 times, a row
  // of 40 becomes 2400 across, enough to reach the mask from 30 rows away.
  const std::vector<std::pair<std::string, std::function<void(Node & rows)>>> changes = {
      {"at rest", [](Node&) {}},
      {"scrolled", [](Node&) {}},
      {"a far row moved in", [&](Node&) { row(30)->SetAnchoredPosition(row(1)->AnchoredPosition()); }},
      {"a far row grown", [&](Node&) { row(30)->SetScale(60); }},
      {"a near row hidden", [&](Node&) { row(1)->SetActive(false); }},
      {"a far row put first", [&](Node&) { row(30)->SetAsFirstSibling(); }},
      {"a row added near", [&](Node& rows) { row(35)->Clone(&rows)->SetSiblingIndex(1); }},
      {"a far row out of the layout",
       [&](Node&) {
         Placement placement = row(30)->GetPlacement();
         placement.ignoreLayout = true;
         placement.position = {};
         row(30)->SetPlacement(placement);
       }},
      {"the mask widened",
       [&](Node& rows) {
         rows.Parent()->SetSize({400, 400});
       }},
  };
  std::string rowsXml;
  for (int i = 0; i < 40; ++i) rowsXml += fmt::format(R"(<Image name="R{}" solid="true" size="40"/>)", i);

  for (const Layout& layout : layouts) {
    for (const auto& [change, make] : changes) {
      const Ref<Node> shown = driver.Show(R"(<Canvas><Node name="Mask" component="Mask" size="100">)" + layout.open +
                                          rowsXml + layout.close + "</Node></Canvas>");
      const Ref<Node> rows = driver.Get("Rows");
      driver.Frames();
      const DrawList before;  // the rows' places are known from here on
      if (change == "scrolled") rows->SetAnchoredPosition(rows->AnchoredPosition() + layout.scroll);
      make(*rows);
      driver.Frames();

      const DrawList list;
      std::set<std::string> drawn, reaching;
      for (const DrawList::Item& item : list.Items()) drawn.insert(item.graphic->GetNode()->Name());
      const Rect mask = driver.Get("Mask")->ScreenRect();
      // The expected set is worked out row by row with no shortcut: the row's rectangle tripled
      // about its own middle, with touching edges counted as meeting.
      for (const Ref<Node>& each : rows->Children()) {
        const Rect r = each->ScreenRect();
        const Rect reach{r.x - r.width, r.y - r.height, r.width * 3, r.height * 3};
        const bool meets =
            reach.Max().x >= mask.x && reach.x <= mask.Max().x && reach.Max().y >= mask.y && reach.y <= mask.Max().y;
        if (each->ActiveInTree() && meets) reaching.insert(each->Name());
      }
      EXPECT_EQ(drawn, reaching) << layout.open << ", " << change;
      // Were nearly all rows within reach, drawing everything could pass; staying under 32 of the
      // 40 keeps the comparison telling.
      EXPECT_LT(reaching.size(), 32u) << layout.open << ", " << change;
      shown->Destroy();
      driver.Frames();
    }
  }
}

// A list is walked again at each tap, so a row that was far away when the list was first drawn is hit once it has
// scrolled into view.
TEST_F(Widgets, ARowScrolledInFromFarAwayTakesTheTap) {
  const auto view = Show<ScrollView>(R"(<List gap="0"><Image component="Button" repeat="40" height="100"/></List>)");
  std::vector<size_t> tapped;
  const std::vector<Ref<Button>> buttons = view->GetNode()->GetAllInChildren<Button>();
  for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->OnClick += [&tapped, i] { tapped.push_back(i); };
  // This tap walks the list while the last rows are still far away; the second must not go by what
  // was found then.
  driver.TapAt(Centre("List"));
  view->SetVerticalPosition(0);
  driver.Frames();
  driver.TapAt(Centre("List"));
  ASSERT_EQ(tapped.size(), 2u);
  // Three of the 40 rows fit into the view, so the tap falls on one of rows 0 to 2 at the top and
  // of 37 to 39 at the bottom.
  EXPECT_LT(tapped[0], 3u);
  EXPECT_GT(tapped[1], 36u);
}

}  // namespace
}  // namespace vorn
