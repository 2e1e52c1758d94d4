/*
 * Answers web requests from a table of rules keyed by URL, with time counted in poll() calls.
 * get() logs the URL, takes a copy of the matching rule, and either fills in the request at once
 * or queues it with the frame it falls due. poll() then finishes the due requests, while cancel()
 * takes one out of the queue early. The caller and the queue share each queued request, so the
 * caller sees the result by watching its done flag.
 */
#include "tests/support/fake_web_transport.h"

#include <algorithm>

#include "host/curl_web_transport.h"

namespace test_support {

void FakeWebTransport::respond(const std::string& url, const std::string& body, int frames_delay) {
    rules_[url] = Rule{200, body, "", frames_delay, false};
}

void FakeWebTransport::respond_status(const std::string& url, long status, const std::string& body,
                                      int frames_delay) {
    rules_[url] =
        Rule{status, body, host::CurlWebTransport::status_error(status), frames_delay, false};
}

void FakeWebTransport::fail(const std::string& url, const std::string& error_text,
                            int frames_delay) {
    rules_[url] = Rule{0, "", error_text, frames_delay, false};
}

void FakeWebTransport::hang(const std::string& url) {
    rules_[url] = Rule{0, "", "", 0, true};
}

void FakeWebTransport::complete(platform::WebRequest& request, const Rule& rule) {
    request.status = rule.status;
    request.body = rule.body;
    request.error = rule.error;
    request.done = true;
}

// Takes the rule by value, so clearing the body leaves the stored rule whole for a later request
// of another content kind. The status stays as scripted: an oversized 200 answer ends with status
// 200, no body and an error.
FakeWebTransport::Rule FakeWebTransport::capped(Rule rule, platform::WebContent content) {
    const std::size_t cap = platform::max_body_bytes(content);
    if (rule.body.size() <= cap) return rule;
    rule.body.clear();
    rule.error = "response body larger than " + std::to_string(cap) + " bytes";
    return rule;
}

std::shared_ptr<platform::WebRequest> FakeWebTransport::get(const std::string& url) {
    return get(url, platform::WebContent::Text);
}

std::shared_ptr<platform::WebRequest> FakeWebTransport::get(const std::string& url,
                                                            platform::WebContent content) {
    requested_.push_back(url);
    auto request = std::make_shared<platform::WebRequest>();
    request->url = url;
    const auto it = rules_.find(url);
    const Rule rule = capped(
        it != rules_.end() ? it->second : Rule{0, "", "Couldn't resolve host", 1, false}, content);
    // The hang test is needed here because hang() stores a delay of 0, which would otherwise
    // complete the request at once.
    if (!rule.hang && rule.frames_delay <= 0) {
        complete(*request, rule);
        return request;
    }
    // The rule is copied into the queue, so changing the URL's rule later does not alter requests
    // already started. With frames_ at 5 and a delay of 2, the request completes in the poll that
    // raises frames_ to 7.
    scheduled_.push_back(Scheduled{request, rule, frames_ + rule.frames_delay});
    return request;
}

void FakeWebTransport::poll() {
    ++frames_;
    // Completed in the order they were started, as a test reading them in sequence expects.
    auto due = [this](const Scheduled& s) { return !s.rule.hang && s.due_frame <= frames_; };
    for (auto& s : scheduled_) {
        if (due(s)) complete(*s.request, s.rule);
    }
    scheduled_.erase(std::remove_if(scheduled_.begin(), scheduled_.end(), due), scheduled_.end());
}

void FakeWebTransport::cancel(platform::WebRequest& request) {
    const auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                                 [&](const Scheduled& s) { return s.request.get() == &request; });
    // A request that is already done, or was never queued, is left untouched and is not listed as
    // cancelled.
    if (it == scheduled_.end() || request.done) return;
    // This releases the queue's share of the request, so the caller must hold its own for the
    // writes below.
    scheduled_.erase(it);
    request.error = "cancelled";
    request.done = true;
    cancelled_.push_back(request.url);
}

int FakeWebTransport::pending() const {
    return static_cast<int>(scheduled_.size());
}

int FakeWebTransport::request_count(const std::string& url) const {
    return static_cast<int>(std::count(requested_.begin(), requested_.end(), url));
}

}  // namespace test_support
