// Shards as JSON lines: the figures come back exactly, and a merge refuses what
// would make its table wrong.
#include "tools/adcfg/simulate_shard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace adcfg {
namespace {

namespace fs = std::filesystem;

// Every test writes its shard files into one directory named after the process, so two test
// processes running at once do not touch each other's files. The constructor makes it and the
// destructor removes it with all it holds.
class SimulateShard : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("simulate-shard-" + std::to_string(::getpid()));
    SimulateShard() { fs::create_directories(dir); }
    ~SimulateShard() override { fs::remove_all(dir); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the path is handed out to be read. A name written twice keeps only the last text.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // The run has sessions 0 to 3, which is why the merge test uses index 4 as the first one past
    // it. Only the seed and the shard differ between headers here, so a changed seed alone makes a
    // header another run's.
    static std::string header(const std::string& shard, std::uint32_t seed = 1) {
        return run_header(4, 5, "default", seed, {"full.xml"}, {}, "2026-03-02", shard).dump() +
               "\n";
    }
    static std::string session(long index, double shows) {
        SessionRecord r;
        r.index = index;
        r.seed = 7;
        r.a = {{"shows", shows}};
        return record_line(r) + "\n";
    }
};

struct Read {
    nlohmann::ordered_json header;
    std::vector<SessionRecord> sessions;  // as they were read
};

// The header callback must come before any session: if it came, or came again, after one was
// stored, the flag would end up false. An exception from read_shards passes through to the caller.
Read read(const std::vector<std::string>& files) {
    Read out;
    bool header_first = false;
    out.header = read_shards(
        files, [&](const nlohmann::ordered_json&) { header_first = out.sessions.empty(); },
        [&](SessionRecord&& r) { out.sessions.push_back(std::move(r)); });
    EXPECT_TRUE(header_first);
    return out;
}

TEST_F(SimulateShard, FiguresComeBackExactlyAndShardsAreReadAsTheyCome) {
    SessionRecord r;
    r.index = 3;
    // Above 2147483647, so a seed that went through a signed 32-bit number would not come back.
    r.seed = 4000000000u;
    // Neither sum nor third has a short decimal form (0.1 + 0.2 is 0.30000000000000004), and the
    // comparison below is exact, so a line written with too few digits fails.
    r.a = {{"all.revenue", 0.1 + 0.2}, {"rt", 1.0 / 3}};
    r.b = Figures{{"all.revenue", 1e-300}};
    const SessionRecord back = parse_record(record_line(r));
    EXPECT_EQ(back.index, 3);
    EXPECT_EQ(back.seed, 4000000000u);
    EXPECT_EQ(back.a, r.a);
    EXPECT_EQ(back.b, r.b);

    // The second shard is named first and a blank line stands between sessions 0 and 2. The
    // expected order 1, 3, 0, 2 shows that files are read as given, nothing is sorted and the
    // blank line is skipped.
    const Read run = read({write("2.jsonl", header("2/2") + session(1, 5) + session(3, 6)),
                           write("1.jsonl", header("1/2") + session(0, 1) + "\n" + session(2, 2))});
    ASSERT_EQ(run.sessions.size(), 4u);
    const long order[] = {1, 3, 0, 2};
    for (long i = 0; i < 4; ++i) EXPECT_EQ(run.sessions[i].index, order[i]);
    // The merged header stands for the whole run, so it no longer names a shard.
    EXPECT_FALSE(run.header.contains("shard"));
    // The same shards gathered into one file, one after the other.
    const Read gathered = read({write("all.jsonl", header("2/2") + session(1, 5) + session(3, 6) +
                                                       header("1/2") + session(0, 1) +
                                                       session(2, 2))});
    ASSERT_EQ(gathered.sessions.size(), 4u);
    EXPECT_EQ(gathered.sessions[3].a, run.sessions[3].a);
}

TEST_F(SimulateShard, AMergeRefusesAnotherRunsShardATwiceReadSessionAndABadLine) {
    struct Case {
        const char* what;
        std::vector<std::string> files;  // contents
        const char* says;
    };
    const Case cases[] = {
        {"another seed",
         {header("1/2") + session(0, 1), header("2/2", 9) + session(1, 1)},
         "a shard of another run"},
        {"a session twice",
         {header("1/2") + session(0, 1), header("2/2") + session(0, 1)},
         "session 0 was already read"},
        {"a session past the run's", {header("1/1") + session(4, 1)}, "not one of the run's"},
        {"a bad line", {header("1/1") + session(0, 1) + "{\"session\": \"x\"}\n"}, ":3: "},
        {"a figure that is no number",
         {header("1/1") + R"({"session":0,"seed":1,"a":{"x":"1"}})"},
         "figure x is not a number"},
        {"no header", {session(0, 1)}, "not the first line of a simulate shard"},
        {"an empty file", {""}, "empty"},
        {"a worker's error", {header("1/1") + R"({"error":"session 2: no assets"})"}, "no assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> files;
        // The names f0 and f1 are used again by each case; a file left over from a longer case
        // does no harm, since only the paths gathered here are read.
        for (std::size_t i = 0; i < c.files.size(); ++i)
            files.push_back(write("f" + std::to_string(i), c.files[i]));
        try {
            read(files);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(read({(dir / "missing").string()}), std::runtime_error);
}

}  // namespace
}  // namespace adcfg
