/*
 * Checks how the JSON build settings are read and what the errors say when they cannot be. Files
 * go through load, which takes a path; texts written in the test go through parse, which takes the
 * text and a name to use in messages. Both report failure by throwing, and error_of turns that
 * into a string the tests can search. A message has to help find the fault, by file, line or key,
 * without ever repeating the passphrase.
 */
#include "host/build_settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using host::BuildSettingsFile;

// From the source tree's assets folder: __FILE__ can be a path relative to the build folder
// (a compiler cache rewrites it so), which a test run from elsewhere would not find.
const std::filesystem::path kFixtures =
    std::filesystem::path(BUSGAME_SOURCE_ASSETS).parent_path() / "tests" / "data" / "host";

// Success comes back as a fixed marker, so it can be compared like any message. Only runtime_error
// is caught: another exception type leaves the function and fails the test.
std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(BuildSettingsFile, LoadsEveryKey) {
    const auto s = BuildSettingsFile::load((kFixtures / "build_settings.json").string());
    EXPECT_EQ(s.config_passphrase, "fixture-passphrase-1234");
    EXPECT_EQ(s.application_identifier, "com.example.busdriver");
    EXPECT_EQ(s.product_name, "Bus Driver");
    EXPECT_EQ(s.store_web_host, "store.example.com");
    EXPECT_EQ(s.connectivity_probe_address, "203.0.113.7");
    EXPECT_EQ(s.feedback_mail_recipient, "feedback@example.com");
}

TEST(BuildSettingsFile, FileErrorsNameTheFileButNeverThePassphrase) {
    for (const auto& name : {"build_settings_broken.json", "no_such_file.json"}) {
        SCOPED_TRACE(name);
        const std::string path = (kFixtures / name).string();
        const std::string message = error_of([&] { BuildSettingsFile::load(path); });
        EXPECT_NE(message.find(path), std::string::npos) << message;
        // Searching for the start of the passphrase also catches a message that quotes only part
        // of it.
        EXPECT_EQ(message.find("fixture-passphrase"), std::string::npos) << message;
    }
}

TEST(BuildSettingsFile, ContentErrorsNameTheKeyButNeverThePassphrase) {
    // The five other keys without braces, so a case can put its own passphrase in front and still
    // add something behind.
    const std::string rest =
        R"("application_identifier": "a", "product_name": "p", "store_web_host": "h",
           "connectivity_probe_address": "c", "feedback_mail_recipient": "f")";
    // An empty expected_part means that the text must parse without an error.
    struct Case {
        std::string text;
        std::string expected_part;
    };
    const std::vector<Case> cases = {
        {R"({"config_passphrase": "TOPSECRET", )" + rest + "}", ""},  // valid: no error
        {R"({"config_passphrase": "TOPSECRET" )" + rest + "}", "line 1"},
        {R"({"config_passphrase": "TOPSECRET)", "not valid JSON"},
        {R"({"config_passphrase": TOPSECRET, )" + rest + "}", "not valid JSON"},
        {"{\n\"config_passphrase\": \"TOPSECRET\",\n\"product_name\": }", "line 3"},
        {R"({"config_passphrase": 7105, )" + rest + "}", "\"config_passphrase\" must be a string"},
        {R"({"config_passphrase": ["TOPSECRET"], )" + rest + "}", "found array"},
        {R"({"config_passphrase": "TOPSECRET", "product_name": "p"})",
         "\"application_identifier\" is missing"},
        {R"({"config_passphrase": "TOPSECRET", )" + rest + R"(, "product_name": null})",
         "\"product_name\" must be a string, found null"},
        {R"(["TOPSECRET"])", "must be an object"},
        {"", "not valid JSON"},
        {R"({"config_passphrase": "TOPSECRET", "unrelated_key": 1e999, )" + rest + "}",
         "a number out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message =
            error_of([&] { BuildSettingsFile::parse(c.text, "settings.json"); });
        // Has to come before the searches below, which would fail on the marker for success.
        if (c.expected_part.empty()) {
            EXPECT_EQ(message, "(nothing thrown)");
            continue;
        }
        EXPECT_NE(message.find("settings.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected_part), std::string::npos) << message;
        EXPECT_EQ(message.find("TOPSECRET"), std::string::npos) << message;
        // The passphrase written as a number is of the wrong type but must still be kept out of
        // the message.
        EXPECT_EQ(message.find("7105"), std::string::npos) << message;
    }
}

}  // namespace
