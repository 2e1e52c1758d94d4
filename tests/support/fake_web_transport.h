#pragma once
// A scripted platform::WebTransport for unit tests: answers come from rules set per URL and
// arrive after a set number of frames (poll() calls), so a test decides exactly when each
// request completes. Unknown URLs fail like an unresolvable host, one frame later. A body over
// the cap of the request's kind fails as the real transport fails it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web_transport.h"

namespace test_support {

class FakeWebTransport final : public platform::WebTransport {
  public:
    /// Requests for `url` succeed with `body` (status 200) `frames_delay` polls after get();
    /// 0 completes them inside get(). Replaces any earlier rule for `url`.
    void respond(const std::string& url, const std::string& body, int frames_delay = 1);
    /// Requests for `url` answer HTTP `status` with `body`; from 400 on the error is set as the
    /// real transport sets it ("404 Not Found").
    void respond_status(const std::string& url, long status, const std::string& body = "",
                        int frames_delay = 1);
    /// Requests for `url` fail with `error_text` (status 0) after `frames_delay` polls.
    void fail(const std::string& url, const std::string& error_text, int frames_delay = 1);
    /// Requests for `url` never complete.
    void hang(const std::string& url);

    /// A request of a text (WebContent::Text).
    std::shared_ptr<platform::WebRequest> get(const std::string& url) override;
    /// Records the URL and schedules the request by its rule; a body of more than
    /// max_body_bytes(content) bytes fails the request instead.
    std::shared_ptr<platform::WebRequest> get(const std::string& url,
                                              platform::WebContent content) override;
    /// Counts one frame and completes the requests that are due.
    void poll() override;
    /// Requests started and not yet done (hanging ones included).
    int pending() const override;
    /// Drops a scheduled request: it is marked done with the error "cancelled" and its URL is
    /// recorded in cancelled().
    void cancel(platform::WebRequest& request) override;

    /// Every URL asked for, in order, repeats included.
    const std::vector<std::string>& requested() const { return requested_; }
    /// The URLs of the requests cancelled, in order.
    const std::vector<std::string>& cancelled() const { return cancelled_; }
    /// How many times `url` was asked for.
    int request_count(const std::string& url) const;
    /// poll() calls so far.
    int frames() const { return frames_; }

  private:
    struct Rule {
        long status = 200;
        std::string body;
        std::string error;
        int frames_delay = 1;
        bool hang = false;
    };
    struct Scheduled {
        std::shared_ptr<platform::WebRequest> request;
        Rule rule;
        int due_frame = 0;
    };

    /// `rule` as a request of `content` gets it.
    static Rule capped(Rule rule, platform::WebContent content);
    static void complete(platform::WebRequest& request, const Rule& rule);

    std::map<std::string, Rule> rules_;
    std::vector<Scheduled> scheduled_;
    std::vector<std::string> requested_;
    std::vector<std::string> cancelled_;
    int frames_ = 0;
};

}  // namespace test_support
