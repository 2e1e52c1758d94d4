/*
 * Answers the web requests of a session from disk and from a cache of bodies, without a socket.
 * get() only queues a request and hands the shared object back; poll() then takes the whole queue
 * and fills in the status, body or error of each request. The lookup goes through a ServedFiles
 * object, which several sessions can share along with its cache.
 */
#include "tools/adcfg/simulate_web.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace adcfg {
namespace fs = std::filesystem;

ServedFiles::ServedFiles(std::string server_dir, std::string shipped_dir,
                         std::map<std::string, std::string> overrides)
    : server_dir_(fs::weakly_canonical(server_dir).string()),
      shipped_dir_(fs::weakly_canonical(shipped_dir).string()) {
    // Stored under the same key that body() builds for a served path, so the lookup finds these
    // texts first and does not go to disk for them.
    for (auto& [path, text] : overrides)
        cache_["served:" + path] = std::make_shared<const std::string>(std::move(text));
}

// Compares whole path components, so /a/server does not hold /a/server2/x, as a plain text prefix
// would.
bool ServedFiles::below(const std::string& root, const std::string& path) {
    const fs::path r(root), p(path);
    return std::mismatch(r.begin(), r.end(), p.begin(), p.end()).first == r.end();
}

std::shared_ptr<const std::string> ServedFiles::body(const std::string& path, bool served) {
    const std::string key = (served ? "served:" : "file:") + path;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::error_code ec;
    const std::string file =
        fs::weakly_canonical(served ? fs::path(server_dir_) / path : fs::path(path), ec).string();
    // Only regular files inside the served folder: "../" in an address reads nothing.
    if (ec || (served && !below(server_dir_, file))) return nullptr;
    std::shared_ptr<const std::string> out;
    if (fs::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in || in.eof()) out = std::make_shared<const std::string>(text.str());
    }
    // A missing file is kept as null too, so a served path that was not found once stays not
    // found.
    if (served || below(shipped_dir_, file)) cache_[key] = out;
    return out;
}

std::shared_ptr<platform::WebRequest> SessionWeb::get(const std::string& url) {
    return get(url, platform::WebContent::Text);
}

std::shared_ptr<platform::WebRequest> SessionWeb::get(const std::string& url,
                                                      platform::WebContent content) {
    auto request = std::make_shared<platform::WebRequest>();
    request->url = url;
    open_.push_back({request, platform::max_body_bytes(content)});
    return request;
}

void SessionWeb::complete(Open& open) {
    platform::WebRequest& r = *open.request;
    const std::string& url = r.url;
    std::shared_ptr<const std::string> body;
    bool served = false;
    // The host is skipped and a query or fragment cut off: config/x.xml?v=2 after the host is
    // looked up as config/x.xml.
    for (const char* scheme : {"http://", "https://"}) {
        if (url.rfind(scheme, 0) != 0) continue;
        served = true;
        const std::size_t slash = url.find('/', std::string(scheme).size());
        std::string path = slash == std::string::npos ? "" : url.substr(slash + 1);
        path = path.substr(0, path.find_first_of("?#"));
        body = files_.body(path, true);
    }
    if (!served) {
        std::string path = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
        if (!path.empty() && path[0] == '/') body = files_.body(path, false);
    }
    r.done = true;
    if (!body) {
        r.status = served ? 404 : 0;
        r.error = served ? "404 Not Found" : "file not found: " + url;
        return;
    }
    if (body->size() > open.cap) {
        r.error = "the answer is larger than " + std::to_string(open.cap) + " bytes";
        return;
    }
    r.status = served ? 200 : 0;
    r.body = *body;
}

void SessionWeb::poll() {
    // Answers asked for during this poll's completions wait for the next one.
    std::vector<Open> due;
    due.swap(open_);
    for (Open& o : due) complete(o);
}

// The fields are set before erase(), which may drop the last reference to the request. A request
// that is no longer queued is left as it is.
void SessionWeb::cancel(platform::WebRequest& request) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->request.get() != &request) continue;
        request.done = true;
        request.error = "cancelled";
        open_.erase(it);
        return;
    }
}

}  // namespace adcfg
