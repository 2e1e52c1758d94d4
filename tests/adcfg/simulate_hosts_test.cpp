// Shards over several hosts for real: the README's multi-host example, run by
// tests/data/simulate/hosts.sh over three sshd of the test's own on 127.0.0.1
// inside a network namespace, merges into the single run's figures, also when
// one host and everything it runs is killed in the middle of a shard.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "tests/support/shell_command.h"

namespace simulate_hosts_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SimulateHosts, TheReadmesExampleOverThreeSshHostsMergesIntoTheSingleRunEvenWhenOneDrops) {
    const fs::path tree = fs::path(BUSGAME_SOURCE_ASSETS).parent_path();
    const fs::path work = fs::temp_directory_path() / ("simulate-hosts-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const auto r = testkit::run_shell("bash " + (tree / "tests/data/simulate/hosts.sh").string() +
                                      " " + work.string() + " " + tree.string() + " " +
                                      BUSGAME_BIN_DIR + " 2>&1");
    if (r.status == 77) {
        fs::remove_all(work);
        GTEST_SKIP() << r.out;
    }
    ASSERT_EQ(r.status, 0) << r.out;

    const std::string single = read_file(work / "single.json");
    ASSERT_FALSE(single.empty());
    EXPECT_EQ(json::parse(single)["sessions_run"], 24);
    EXPECT_EQ(read_file(work / "whole.json"), single);
    EXPECT_EQ(read_file(work / "dropped.json"), single);

    // The shard the second host was playing when it went is done, by another host.
    std::string killed = read_file(work / "killed.txt");
    ASSERT_EQ(killed.rfind("--shard ", 0), 0u) << killed;
    const std::string seq = killed.substr(8, killed.find('/') - 8);
    std::istringstream joblog(read_file(work / "dropped/joblog"));
    int rows = 0;
    bool retried = false;
    for (std::string line; std::getline(joblog, line);) {
        if (line.rfind("Seq", 0) == 0) continue;
        ++rows;
        std::istringstream fields(line);
        std::string number, host, start, runtime, sent, received, exitval;
        std::getline(fields, number, '\t');
        std::getline(fields, host, '\t');
        for (std::string* f : {&start, &runtime, &sent, &received, &exitval})
            std::getline(fields, *f, '\t');
        EXPECT_EQ(exitval, "0") << line;
        if (number == seq) {
            EXPECT_NE(host, "sim2") << line;
            retried = true;
        }
    }
    EXPECT_EQ(rows, 6);
    EXPECT_TRUE(retried) << "shard " << seq << " is not in the joblog";
    fs::remove_all(work);
}

}  // namespace
}  // namespace simulate_hosts_test
