#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/render/pictures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "tests/engine/table_fixture.h"
#include "tests/support/driver/driver.h"

namespace vorn {
namespace {

using ShippedTables = TableFixture;

TEST_F(ShippedTables, EveryPictureAndSoundRowIsWellFormed) {
  Pictures::Load(Driver::SourceRoot() + "/content");
  Sounds::Load(Driver::SourceRoot() + "/content");
  Pictures::Validate();
  Sounds::Validate();
  EXPECT_TRUE(Pictures::Find("panel"));
  EXPECT_EQ(errors, std::vector<std::string>());
}

class KitUser : public Component {
 public:
  Ref<Button> btnClose, btnPlus;
  Ref<Text> txtTitle, txtPrice;
  Ref<Image> imgProgress;
  Ref<ScrollView> list;
  Ref<Node> content;
  FIELDS(btnClose, btnPlus, txtTitle, txtPrice, imgProgress, list, content)
};
REGISTER_COMPONENT(KitUser)

TEST(Kit, PiecesHandTheirPartsToTheScreen) {
  Driver driver;
  driver.Show(R"(
    <Canvas>
      <Page component="KitUser" titleField="txtTitle" close="btnClose">
        <Counter slot="corner" plus="btnPlus"/>
        <List field="list" content="content">
          <ConfirmButton textField="txtPrice" text="120" icon="icon_gem"/> <Bar fillField="imgProgress"/>
        </List>
      </Page>
    </Canvas>)");
  const auto screen = driver.Get<KitUser>();
  EXPECT_TRUE(driver.CanTap(screen->btnClose));
  EXPECT_TRUE(driver.CanTap(screen->btnPlus));
  EXPECT_EQ(screen->content, screen->list->Content());
  EXPECT_EQ(screen->txtPrice->GetText(), "120");
}

TEST(Tour, Kit) {
  Driver driver;
  driver.Show(R"(
    <Canvas>
      <Page backdrop="backdrop_meadow" titleText="The kit">
        <HelpButton slot="header"/>
        <Counter slot="corner" icon="icon_ticket" text="24/30"/>
        <Counter slot="corner" text="128,400"><PlusButton anchor="right" x="-2"/></Counter>
        <Panel fill="0 0 640 0" component="Column" gap="22" padding="20">
          <Heading text="Controls"/>
          <Row gap="10">
            <PrimaryButton text="Start" width="136"/> <ConfirmButton text="120" icon="icon_gem" width="136"/>
            <SecondaryButton text="Cancel" width="136"/> <DangerButton text="Leave the guild now" width="136"/>
          </Row>
          <Row gap="18">
            <IconButton text="Gifts"><RedDot/></IconButton> <IconButton icon="icon_mail" picture="tile_grey"/>
            <CloseButton/> <ConfirmButton text="Claimed" interactable="false"/>
            <CheckBox text="Sound" isOn="true"/> <CheckBox/>
          </Row>
          <Divider width="560"/>
          <Row gap="14"><Input name="Name" width="270"/> <Input placeholderText="Gift code" width="270"/></Row>
          <Row gap="30"><Slider value="0.6" width="240"/> <Dropdown options="Fox Owl Tiger"/></Row>
          <Row gap="14">
            <TextArea size="270 100" value="A friendly guild for everybody who plays daily."/>
            <Inset size="270 100">
              <Paragraph fill="12" text="Match &lt;color=#ffd25e>three&lt;/color> tiles of a kind to strike."/>
            </Inset>
          </Row>
        </Panel>
        <Panel fill="640 0 0 0" component="Column" gap="18" padding="20">
          <Heading text="Displays"/>
          <SideList size="560 76"><ItemCell repeat="8" picture="tile_{i}" icon="icon_orb" text="{i}k"/></SideList>
          <Bar each="red blue purple" color="{item}" amount="0.{i}9" text="{i}90 / 1,000" width="560"/>
          <Row gap="22">
            <Stars/> <IconLabel text="2,500"/> <NamePlate text="Pet House"/> <Badge text="New"/> <Caption text="07:41"/>
          </Row>
          <Row gap="20">
            <GridList size="350 178" cell="60"><ItemCell repeat="18" size="60" icon="icon_egg"/></GridList>
            <Node size="170"><Rays size="190"/><Icon picture="icon_trophy" size="90"/></Node>
          </Row>
        </Panel>
      </Page>
    </Canvas>)");
  driver.Type("Name", "Người chơi 1042");
  driver.TourPicture("kit");
  driver.Tap("Dropdown");
  driver.TourPicture("kit-dropdown");
}

TEST(Tour, KitWindow) {
  Driver driver;
  driver.Show(R"(
    <Canvas>
      <Backdrop/>
      <Window titleText="Daily Quests" size="920 548">
        <CloseButton slot="frame" anchor="top-right" pos="14 14"/>
        <Tabs anchor="top-left"><Tab text="Daily" isOn="true"/><Tab text="Weekly"><RedDot/></Tab></Tabs>
        <Caption text="Resets in 07:41:12" anchor="top-right" y="-10"/>
        <List fill="0 0 0 58">
          <ListRow repeat="6">
            <Label text="Win {i} campaign battles" anchor="top-left" pos="20 -14"/>
            <Bar amount="0.{i}" text="{i} / 10" width="380" anchor="bottom-left" pos="20 16"/>
            <Row anchor="right" x="-20" gap="10">
              <ItemCell picture="tile_green" icon="icon_gold" text="5k"/>
              <ItemCell picture="tile_purple" icon="icon_gem" text="20"/>
              <Node width="30"/>
              <ConfirmButton text="Claim"/>
            </Row>
          </ListRow>
        </List>
      </Window>
    </Canvas>)");
  driver.TourPicture("kit-window");
}

}  // namespace
}  // namespace vorn
