#pragma once
// Start-up runs over real HTTP: the configuration server the sample documents
// name (127.0.0.1:8765) serves a folder for the test, and the run uses libcurl.
// The headless clock runs far ahead of real downloads, so while a request is
// open each frame also lets a little wall time pass, as a phone's frame would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "host/static_file_server.h"
#include "tests/startup/startup_fixture.h"

namespace served_test {

using namespace startup_test;

inline constexpr int kPort = 8765;

/// Holds the fixed port for one test against every other test process on the machine, so the
/// tests of this folder never overlap, however the test runner schedules them.
class PortLock {
  public:
    PortLock() : fd_(::open("/tmp/busgame-config-port-8765.lock", O_RDWR | O_CREAT, 0666)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~PortLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

  private:
    int fd_;
};

/// A test that has the configuration port to itself.
class ServedTest : public ::testing::Test {
  private:
    PortLock lock_;
};

/// The configuration server on its fixed port for the life of the object.
class ConfigServer {
  public:
    explicit ConfigServer(const std::string& root = kAssets + "/server", bool site_info = false)
        : server_(root, kPort, site_info) {
        started_ = server_.start();
    }
    ~ConfigServer() { server_.stop(); }
    bool started() const { return started_; }
    std::string error() const { return server_.error(); }

  private:
    host::StaticFileServer server_;
    bool started_ = false;
};

/// One frame; the run's driver paces it to wall time while a web request is open.
inline void paced_frame(TestRun& run) {
    run.frames(1);
}

inline void paced_seconds(TestRun& run, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) paced_frame(run);
}

inline bool paced_until_scene(TestRun& run, const std::string& name, double max_seconds) {
    for (int i = 0; i < static_cast<int>(max_seconds * 60); ++i) {
        if (run.engine().active_scene() && run.engine().active_scene()->name() == name) return true;
        paced_frame(run);
    }
    return false;
}

/// URLs of the completed requests whose address contains `part`.
inline std::vector<std::string> requests_to(const TestRun& run, const std::string& part) {
    std::vector<std::string> out;
    for (const auto& e : run.events("request"))
        if (e["url"].get<std::string>().find(part) != std::string::npos) out.push_back(e["url"]);
    return out;
}

}  // namespace served_test
