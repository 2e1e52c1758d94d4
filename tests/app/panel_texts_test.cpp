// The panels' words come from assets/scenes/panels.json: the screens show what
// the file says, and a damaged file stops the load naming the field.
#include "app/content/panel_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/content/content.h"
#include "platform/engine/ui.h"
#include "tests/support/test_run.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace app::content;

namespace {

const std::string kShipped = std::string(BUSGAME_SOURCE_ASSETS) + "/scenes/panels.json";

json shipped() {
    std::ifstream in(kShipped);
    return json::parse(in);
}

}  // namespace

TEST(PanelTexts, ASpoiltFileIsRefusedNamingThePanelAndTheField) {
    struct Case {
        const char* pointer;
        json value;  ///< null: the field is removed
        const char* says;
    };
    const Case cases[] = {
        {"/main_menu/title", nullptr, "main_menu: missing \"title\""},
        {"/pause", "Paused", "pause is not an object"},
        {"/results/next", 3, "results: \"next\" is not a text"},
        // The number would be lost from the panel.
        {"/welcome/prize", "Here are coins to start with", "welcome: \"prize\" has no {coins}"},
        {"/daily_reward/today", "Day {day}: coins today", "\"today\" has no {coins}"},
        // The settings panel has a highlight and a stored value for each option, no more.
        {"/settings/control_options", {"Buttons", "Wheel", "Tilt"}, "is not a list of 4 texts"},
        {"/settings/sound_options", {"On", 0}, "\"sound_options\" holds a non-text"},
        {"/mission/briefing", json::array(), "\"briefing\" is not a list of texts"},
    };
    testkit::TempDir dir;
    const std::string path = dir.path() + "/panels.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        json doc = shipped();
        const json::json_pointer at(c.pointer);
        if (c.value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = c.value;
        std::ofstream(path) << doc.dump();
        try {
            load_panel_texts(path);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

TEST(PanelTexts, FillPutsEachValueInEveryPlaceOfItsName) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"Day {day}: {coins} coins today", "Day 3: 50 coins today"},
        {"{coins} and {coins}", "50 and 50"},
        {"{other} stays", "{other} stays"},
        // A value that reads like a place is not filled again.
        {"{day}", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fill(c.text, {{"day", "3"}, {"coins", "50"}}), c.want) << c.text;
    EXPECT_EQ(fill("{day}", {{"day", "{day}"}}), "{day}");
}

// The screens are built from the file they are given, not from words of their own.
TEST(PanelTexts, TheScreensShowTheWordsOfTheirFile) {
    testkit::TempDir assets;
    fs::copy(BUSGAME_SOURCE_ASSETS, assets.path(), fs::copy_options::recursive);
    json doc = shipped();
    doc["splash"]["title"] = "Stadtbus kommt";
    doc["main_menu"]["title"] = "Stadtbus";
    doc["settings"]["control_options"][2] = "Lenkrad";
    doc["exit_dialog"]["question"] = "Wirklich gehen?";
    std::ofstream(assets.path() + "/scenes/panels.json") << doc.dump();

    testkit::TestRunOptions options;
    options.assets_dir = assets.path();
    testkit::TestRun run(options);
    run.store().set_int("ConsentAd", 1);
    run.ship_streaming_files();
    auto text_of = [&](const std::string& path) {
        engine::GameObject* o = run.find(path);
        const engine::Text* t = o ? o->get_component<engine::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    };
    run.start();
    ASSERT_TRUE(run.until_scene("Splash", 5));
    EXPECT_EQ(text_of("Splash/Title"), "Stadtbus kommt");
    ASSERT_TRUE(run.until_scene("Main_Menu", 40));
    EXPECT_EQ(text_of("Main_Menu/Title"), "Stadtbus");
    EXPECT_EQ(text_of("Main_Menu/SettingsPanel/Controls2/Text"), "Lenkrad");
    EXPECT_EQ(text_of("Main_Menu/eXITpenal/Question"), "Wirklich gehen?");
    EXPECT_EQ(text_of("Main_Menu/exitPanel/Question"), "Leave the city already?");
}
