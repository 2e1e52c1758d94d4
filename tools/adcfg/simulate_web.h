#pragma once
// Web requests of a simulated session, answered in memory: the configuration
// server's folder (the shipped assets/server/) with the documents under test
// in place of its two configuration documents, and the phone's own files for
// file:// and plain paths. Every answer comes one poll after it was asked for,
// so a session replays exactly, needs no port and takes no wall time, where a
// real server would let the machine's load decide which frame an answer lands
// in.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web_transport.h"

namespace adcfg {

/// What the sessions' server holds; shared by every session of a worker.
class ServedFiles {
  public:
    /// `server_dir` is served at any http(s) address; `overrides` maps paths below it
    /// ("config/BusSim_full.xml") to the bodies served there instead. Files below
    /// `shipped_dir` are read once and kept; others (a session's data folder) every time.
    ServedFiles(std::string server_dir, std::string shipped_dir,
                std::map<std::string, std::string> overrides);
    /// The body at `path` ("config/x.xml" for a served address, an absolute path for a
    /// file), or null when there is no such file.
    std::shared_ptr<const std::string> body(const std::string& path, bool served);

  private:
    static bool below(const std::string& root, const std::string& path);

    std::string server_dir_, shipped_dir_;
    std::map<std::string, std::shared_ptr<const std::string>> cache_;  // by resolved path
};

class SessionWeb final : public platform::WebTransport {
  public:
    explicit SessionWeb(ServedFiles& files) : files_(files) {}
    std::shared_ptr<platform::WebRequest> get(const std::string& url) override;
    std::shared_ptr<platform::WebRequest> get(const std::string& url,
                                              platform::WebContent content) override;
    void poll() override;
    void cancel(platform::WebRequest& request) override;
    int pending() const override { return static_cast<int>(open_.size()); }

  private:
    struct Open {
        std::shared_ptr<platform::WebRequest> request;
        std::size_t cap;
    };
    void complete(Open& open);

    ServedFiles& files_;
    std::vector<Open> open_;
};

}  // namespace adcfg
