// The format description that adcfg lint checks against must say what the
// reader does: each attribute, taken out of a complete document of each kind,
// ends the parse exactly when the description calls it required.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "ads/sdk/config_error.h"
#include "ads/sdk/config_format.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/string_cipher.h"
#include "ads/startup/orveclocal.h"
#include "host/build_settings_file.h"
#include "tests/sdk/config_documents.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_test;
namespace format = ZebAdSdk::ConfigFormat;
using ZebAdSdk::OrvexAds;

// Tests the description of the configuration format by experiment: for a sample document it
// removes one described attribute at a time, parses what is left and compares whether a
// ConfigError came with what the description's bit masks predict. Samples are edited as XML and
// written back to text, so the reader meets a document in which the attribute is really gone.
// Further tests check that the samples together hold the described attributes, that the shipped
// cipher texts decrypt to the plain samples, and how the description judges flags, counts and
// numbered popup names.
struct KindCase {
    const char* sample;
    ZebAdSdk::XML kind;
    unsigned bit;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.sample;
}

class FormatAgreesWithReader : public SdkTest, public ::testing::WithParamInterface<KindCase> {};

// The sample document with attribute `name` removed from its "IDs" element.
std::string sample_without(const std::string& sample, const std::string& name) {
    pugi::xml_document doc;
    const std::string text = read_text_file(sample_source(sample));
    EXPECT_TRUE(doc.load_buffer(text.data(), text.size()));
    // remove_attribute simply returns false when the sample lacks the name, and the text is then
    // saved with the same attributes. An optional attribute absent from the sample is therefore
    // still tried, and the parse is expected to succeed.
    doc.document_element().child("IDs").remove_attribute(name.c_str());
    std::ostringstream out;
    doc.save(out);
    return out.str();
}

std::set<std::string> sample_names(const std::string& sample) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(sample_source(sample).c_str())) << sample;
    std::set<std::string> names;
    for (auto a : doc.document_element().child("IDs").attributes()) names.insert(a.name());
    return names;
}

// True when `name` stands in for a variant that the sample leaves out, which
// makes it required in that sample.
bool stands_in_for_an_absent_variant(const std::string& name, unsigned kind,
                                     const std::set<std::string>& present) {
    // A variant that is absent takes the value of its fallback, so the fallback may be missing
    // only while the variant is there. If a sample leaves out FBNative_AllID, removing FBNativeID
    // leaves that row nothing to read and the parse ends.
    for (const format::Attribute& v : format::attributes())
        if ((v.kinds & kind) && v.fallback == name && !present.count(std::string(v.name)))
            return true;
    return false;
}

TEST_P(FormatAgreesWithReader, RemovingAnAttributeFailsExactlyWhenItIsRequired) {
    const auto& c = GetParam();
    const std::set<std::string> present = sample_names(c.sample);
    for (const format::Attribute& a : format::attributes()) {
        if (!(a.kinds & c.bit)) continue;
        // One test body runs many parses over static state, so the state is reset for each
        // attribute. The reset comes first because it also puts the kind back to Local; placed
        // after the assignments below, it would undo them.
        engine::reset_run_state();
        AGameUtils::apply_build_settings(services.settings);
        Orveclocal::xmltype = c.kind;
        // 2 is what OrvexAds::init records when a fetched body arrives. With 0 an account document
        // parses but does not move the kind on.
        OrvexAds::isadIDS_loadcounter = 2;
        // Every sample switches back-fill on where it is read.
        const bool required = (a.required & c.bit) || (a.required_if_backfill & c.bit) ||
                              stands_in_for_an_absent_variant(std::string(a.name), c.bit, present);
        bool failed = false;
        try {
            OrvexAds::temp_parsingxml(sample_without(c.sample, std::string(a.name)));
        } catch (const ZebAdSdk::ConfigError& e) {
            failed = true;
            // The quotes are part of the search, so the name must match whole: a bare UR would
            // also be found inside AUR. When a fallback is the missing attribute, the error names
            // both variant and fallback, and this still finds the removed one.
            EXPECT_NE(std::string(e.what()).find("\"" + std::string(a.name) + "\""),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(failed, required) << a.name << " in " << c.sample;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, FormatAgreesWithReader,
    ::testing::Values(KindCase{"BusSim_UserDetails.xml", ZebAdSdk::Local, format::kLocalDoc},
                      KindCase{"BusSim_account.xml", ZebAdSdk::AGlobal, format::kAccountDoc},
                      KindCase{"BusSim_full.xml", ZebAdSdk::Global, format::kFullDoc}));

TEST(SampleDocuments, TogetherTheyCarryEveryAttributeOfTheFormat) {
    std::set<std::string> present;
    // merge moves the nodes out of the temporary set; names already present stay behind in it and
    // are dropped, so overlap between the samples does no harm.
    for (const char* sample : {"BusSim_UserDetails.xml", "BusSim_account.xml", "BusSim_full.xml"})
        present.merge(sample_names(sample));
    for (const format::Attribute& a : format::attributes())
        EXPECT_TRUE(present.count(std::string(a.name))) << a.name;
    EXPECT_TRUE(present.count("NativeGameName0"));
    EXPECT_TRUE(present.count("NativeURL0"));
}

// The shipped, enciphered documents are made from the plain sources by
// scripts/make-sample-documents.sh; this keeps the two from drifting apart.
TEST(SampleDocuments, ShippedDocumentsDecipherToTheirSources) {
    const std::string assets = BUSGAME_SOURCE_ASSETS;
    const auto settings = host::BuildSettingsFile::load(assets + "/settings.json");
    const std::pair<const char*, const char*> pairs[] = {
        {"streaming/BusSim_UserDetails.xml", "BusSim_UserDetails.xml"},
        {"server/config/BusSim_account.xml", "BusSim_account.xml"},
        {"server/config/BusSim_full.xml", "BusSim_full.xml"},
        {"server/config/BusSim_full_roundrobin.xml", "BusSim_full_roundrobin.xml"}};
    for (const auto& [shipped, source] : pairs) {
        const std::string cipher = read_text_file(assets + "/" + shipped);
        // read_text_file gives an empty string for a file it cannot open, and deciphering an empty
        // text throws. Stopping here reports the missing file by its path instead.
        ASSERT_FALSE(cipher.empty()) << shipped;
        // Both files are read in binary mode, so the comparison is byte for byte and a changed
        // line ending already counts as a difference.
        EXPECT_EQ(EncryptStringSample::StringCipher::Decrypt(cipher, settings.config_passphrase),
                  read_text_file(sample_source(source)))
            << shipped << " is out of date: run scripts/make-sample-documents.sh";
    }
}

// A row that goes nowhere would drop its value without a word; a value told absent must reach
// code that expects no value; a flag's place is a switch.
TEST(ConfigFormat, EveryReadPutsItsValueInExactlyOnePlace) {
    for (const format::Attribute& a : format::reads()) {
        const format::Into& i = a.into;
        const int places = (i.text != nullptr) + (i.plain != nullptr) + (i.flag != nullptr) +
                           (i.list != nullptr) + (i.parse != nullptr) +
                           (a.rule == format::Rule::OrderString);
        EXPECT_EQ(places, 1) << a.name;
        if (a.absent == format::Absent::Tell) {
            EXPECT_TRUE(i.parse || i.list) << a.name;
        }
        if (a.rule == format::Rule::Flag) {
            EXPECT_TRUE(i.flag || i.parse) << a.name;
        }
    }
}

struct FlagWord {
    const char* value;
    bool clear;
};

// A clear flag is a plain spelling of true or false, or its first letter, in either case. The word
// "not" is refused although it holds a t and would therefore read as true, and a leading blank is
// enough to refuse " true".
TEST(ConfigFormat, ClearFlagsAreTheOnesEveryReadingAgreesOn) {
    for (auto [value, clear] :
         {FlagWord{"true", true}, FlagWord{"TRUE", true}, FlagWord{"f", true},
          FlagWord{"False", true}, FlagWord{"yes", false}, FlagWord{"not", false},
          FlagWord{"1", false}, FlagWord{"", false}, FlagWord{" true", false}})
        EXPECT_EQ(format::is_clear_flag(value), clear) << '"' << value << '"';
}

TEST(ConfigFormat, APopupCountIsRefusedForTheRightReason) {
    using F = format::CountFault;
    struct Case {
        const char* text;
        F fault;
        long count;
    };
    for (const Case& c :
         {Case{" +7\t", F::None, 7}, Case{"-0", F::None, 0}, Case{"1000", F::None, 1000},
          Case{"1001", F::AboveLimit, 0}, Case{"99999999999999999999", F::AboveLimit, 0},
          Case{"-1", F::NotACount, 0}, Case{"-99999999999999999999", F::NotACount, 0},
          Case{"+-1", F::NotACount, 0}, Case{"7 7", F::NotACount, 0}, Case{"", F::NotACount, 0}}) {
        // Starting from -1, which no accepted count can equal, shows that a refused text leaves
        // the output untouched. Size does not hide the sign: twenty nines are AboveLimit, the same
        // digits with a minus are NotACount.
        long count = -1;
        EXPECT_EQ(format::read_popup_count(c.text, count), c.fault) << '"' << c.text << '"';
        EXPECT_EQ(count, c.fault == F::None ? c.count : -1) << '"' << c.text << '"';
    }
}

TEST(ConfigFormat, PopupEntriesAreNamedByTheDecimalIndex) {
    long index = -1;
    bool is_name = false;
    EXPECT_TRUE(format::is_popup_entry("NativeGameName12", index, is_name));
    EXPECT_EQ(index, 12);
    EXPECT_TRUE(is_name);
    // is_name still holds true from the call above, so the false expected next proves that the
    // function writes it for links too.
    EXPECT_TRUE(format::is_popup_entry("NativeURL0", index, is_name));
    EXPECT_FALSE(is_name);
    // A leading zero is refused, which gives an index one spelling; otherwise NativeURL1 and
    // NativeURL01 would both claim entry 1.
    EXPECT_FALSE(format::is_popup_entry("NativeURL01", index, is_name));
    EXPECT_FALSE(format::is_popup_entry("NativeURL", index, is_name));
    EXPECT_FALSE(format::is_popup_entry("NativeURLx", index, is_name));
}

}  // namespace
