#include "host/curl_web_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "host/local_paths.h"

namespace host {

namespace {

void init_curl_once() {
    // curl_global_init is not thread-safe against itself on every build; doing it once, on first
    // use, keeps several transports (and tests) from racing on it. It is never undone: other
    // code in the process may still use curl during exit.
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("curl cannot start: ") + curl_easy_strerror(result));
    }
}

std::string no_proxy_list() {
    // Setting CURLOPT_NOPROXY replaces the environment's list, so keep what the user had.
    std::string list = "localhost,127.0.0.1,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* env = std::getenv(name); env != nullptr && *env != '\0') {
            list += ',';
            list += env;
            break;
        }
    }
    return list;
}

}  // namespace

struct CurlWebTransport::Transfer {
    std::shared_ptr<platform::WebRequest> request;
    CURL* easy = nullptr;
    std::string body;
    std::size_t max_body = 0;
    bool too_large = false;
    char error_buffer[CURL_ERROR_SIZE] = {};

    static std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (bytes > self->max_body - self->body.size()) {
            self->too_large = true;
            return CURL_WRITEFUNC_ERROR;
        }
        self->make_room(bytes);
        self->body.append(data, bytes);
        return bytes;
    }

    // Room for `more` bytes, doubling as a string would but never past the cap: at the cap a
    // doubling string would hold up to twice the cap for a body just under it. libstdc++ also
    // rounds a reserve up to twice the old capacity, so the larger buffer is a fresh string,
    // which takes exactly what it is asked for. The caller has checked that the cap allows it.
    void make_room(std::size_t more) {
        const std::size_t needed = body.size() + more;
        if (needed <= body.capacity()) return;
        std::size_t target;
        if (body.empty()) {
            // The announced length is only a first guess: compressed bodies inflate past it.
            curl_off_t announced = -1;
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            target = announced > 0 ? static_cast<std::size_t>(announced) : kFirstBlock;
        } else {
            target = body.capacity() > max_body / 2 ? max_body : 2 * body.capacity();
        }
        target = std::min(std::max(target, needed), max_body);
        std::string grown;
        grown.reserve(target);
        grown.append(body);
        body.swap(grown);
    }

    static constexpr std::size_t kFirstBlock = 64 * 1024;
};

CurlWebTransport::CurlWebTransport(CurlTransportOptions options)
    : options_(std::move(options)), no_proxy_(no_proxy_list()) {
    init_curl_once();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::runtime_error("curl cannot create a multi handle");
}

CurlWebTransport::~CurlWebTransport() {
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->request->error = "cancelled: the web transport was shut down";
        transfer->request->done = true;
    }
    for (auto& local : local_) {
        local.request->error = "cancelled: the web transport was shut down";
        local.request->done = true;
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string CurlWebTransport::status_error(long status) {
    if (status < 400) return {};
    static const std::unordered_map<long, const char*> reasons = {
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Payload Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {421, "Misdirected Request"},
        {422, "Unprocessable Entity"},
        {425, "Too Early"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {507, "Insufficient Storage"},
        {511, "Network Authentication Required"},
    };
    const auto it = reasons.find(status);
    if (it == reasons.end()) return "HTTP " + std::to_string(status);
    return std::to_string(status) + " " + it->second;
}

std::shared_ptr<platform::WebRequest> CurlWebTransport::get(const std::string& url) {
    return get(url, platform::WebContent::Text);
}

std::shared_ptr<platform::WebRequest> CurlWebTransport::get(const std::string& url,
                                                            platform::WebContent content) {
    auto request = std::make_shared<platform::WebRequest>();
    request->url = url;
    const std::size_t max_body =
        std::min(platform::max_body_bytes(content), options_.max_body_bytes);

    if (!is_web_url(url)) {
        // Files and refusals complete on the next poll, like network requests, so callers see
        // one behaviour whatever the URL.
        local_.push_back({request, max_body});
        return request;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->max_body = max_body;
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        request->error = "curl cannot create a request handle";
        local_.push_back({request, max_body});
        return request;
    }
    transfer->easy = easy;

    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        if (ok && curl_easy_setopt(easy, option, value) != CURLE_OK) ok = false;
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
    set(CURLOPT_ERRORBUFFER, transfer->error_buffer);
    set(CURLOPT_WRITEFUNCTION, &Transfer::on_data);
    set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, options_.max_redirects);
    // Without this limit a redirect could lead to file://, scp://, ... on the player's machine.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connect_timeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(options_.total_timeout.count()));
    set(CURLOPT_USERAGENT, options_.user_agent.c_str());
    // Refuses up front when the server announces a larger body; the write callback catches
    // bodies of unannounced length.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_body));
    // gzip and deflate only: servers prefer brotli when offered, and brotli at the quality a
    // small server uses by default costs more to pack than the transfer saves.
    set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    set(CURLOPT_NOPROXY, no_proxy_.c_str());
    if (!ok || curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->error = "curl cannot start the request";
        local_.push_back({request, max_body});
        return request;
    }
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void CurlWebTransport::complete_local(platform::WebRequest& request, std::size_t max_body) {
    request.done = true;
    if (!request.error.empty()) return;  // failed while starting

    const std::string& url = request.url;
    std::string path;
    if (!url.empty() && url.front() == '/') {
        path = url;
    } else if (is_file_url(url)) {
        const auto decoded = file_url_to_path(url);
        if (!decoded) {
            request.error = "file URL does not name a local absolute path: " + url;
            return;
        }
        path = *decoded;
    } else if (const std::string scheme = url_scheme(url); !scheme.empty()) {
        request.error = "Unsupported protocol \"" + scheme + "\": " + url;
        return;
    } else {
        request.error = "not an absolute path or URL: " + url;
        return;
    }

    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        request.error = "file not found: " + path;
        return;
    }
    if (!std::filesystem::is_regular_file(status)) {
        request.error = "not a regular file: " + path;
        return;
    }
    auto bytes = read_file_bytes(path, max_body);
    if (!bytes) {
        // Either unreadable or over the cap; a second look tells which, for the message.
        const auto size = std::filesystem::file_size(path, ec);
        request.error = (!ec && size > max_body)
                            ? "file larger than " + std::to_string(max_body) + " bytes: " + path
                            : "cannot read file: " + path;
        return;
    }
    request.body = std::move(*bytes);
}

void CurlWebTransport::finish(Transfer& transfer, int curl_result) {
    platform::WebRequest& request = *transfer.request;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    request.status = status;
    const auto result = static_cast<CURLcode>(curl_result);
    if (transfer.too_large || result == CURLE_FILESIZE_EXCEEDED) {
        request.error = "response body larger than " + std::to_string(transfer.max_body) + " bytes";
    } else if (result != CURLE_OK) {
        // curl_easy_strerror names the kind of failure ("Couldn't connect to server"), the
        // buffer says where and why; keep both, without saying the same thing twice.
        const std::string kind = curl_easy_strerror(result);
        const std::string detail = transfer.error_buffer;
        if (detail.empty()) {
            request.error = kind;
        } else if (detail.find(kind) != std::string::npos) {
            request.error = detail;
        } else {
            request.error = kind + ": " + detail;
        }
    } else {
        request.error = status_error(status);
    }
    // A failed transfer's bytes are a fragment at best; only a complete answer is handed on.
    if (result == CURLE_OK) request.body = std::move(transfer.body);
    request.done = true;
}

void CurlWebTransport::poll() {
    // Swap first: nothing below adds to local_, but a completed request must never be seen twice.
    std::vector<LocalRead> local;
    local.swap(local_);
    for (auto& read : local) complete_local(*read.request, read.max_body);

    auto* multi = static_cast<CURLM*>(multi_);
    // One perform moves each transfer only as far as its sockets allow at that moment. When a
    // transfer finished, curl may have more ready (a connection handed on, a queued request
    // started), so go round again; stop at the first round that completes nothing.
    while (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        bool finished_any = false;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            const auto it = transfers_.find(easy);
            if (it == transfers_.end()) continue;
            finish(*it->second, result);
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
            transfers_.erase(it);
            finished_any = true;
        }
        if (!finished_any) break;
    }
}

bool CurlWebTransport::wait(double max_seconds) {
    if (!local_.empty() || transfers_.empty()) return true;
    // curl shortens the wait to its own next timer, so a handle added since the last perform
    // (which curl has not looked at yet) returns at once.
    const double ms = std::ceil(std::clamp(max_seconds, 0.0, 3600.0) * 1000.0);
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(ms), nullptr);
    return true;
}

void CurlWebTransport::cancel(platform::WebRequest& request) {
    if (request.done) return;
    const auto transfer = std::find_if(transfers_.begin(), transfers_.end(), [&](auto& t) {
        return t.second->request.get() == &request;
    });
    const auto local = std::find_if(local_.begin(), local_.end(),
                                    [&](auto& r) { return r.request.get() == &request; });
    if (transfer != transfers_.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->first);
        curl_easy_cleanup(transfer->first);
        transfers_.erase(transfer);
    } else if (local != local_.end()) {
        local_.erase(local);
    } else {
        return;
    }
    request.error = "cancelled";
    request.done = true;
}

int CurlWebTransport::pending() const {
    return static_cast<int>(transfers_.size() + local_.size());
}

}  // namespace host
