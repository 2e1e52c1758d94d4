/*
 * Checks a scripted web transport whose time advances through poll, one frame a call. A test
 * registers an answer for an address, get starts a request and returns a handle, and polls fill in
 * that handle once the delay has run out, so timing can be tested without a network.
 */
#include "tests/support/fake_web_transport.h"

#include <gtest/gtest.h>

namespace {

using test_support::FakeWebTransport;

TEST(FakeWebTransport, AnswersArriveAfterTheirFrameDelay) {
    FakeWebTransport web;
    // A delay of 0 completes inside get, before any poll; leaving the delay out means one frame.
    web.respond("http://a/now", "now", 0);
    web.respond("http://a/one", "one");
    web.respond("http://a/three", "three", 3);
    web.fail("http://a/bad", "Couldn't connect to server", 2);
    web.respond_status("http://a/404", 404, "missing");
    web.hang("http://a/never");

    auto now = web.get("http://a/now");
    auto one = web.get("http://a/one");
    auto three = web.get("http://a/three");
    auto bad = web.get("http://a/bad");
    auto missing = web.get("http://a/404");
    auto never = web.get("http://a/never");
    auto unknown = web.get("http://unknown/");
    EXPECT_TRUE(now->done);
    EXPECT_EQ(now->body, "now");
    // Seven requests were made and the one with no delay has already finished.
    EXPECT_EQ(web.pending(), 6);

    web.poll();
    EXPECT_TRUE(one->done);
    EXPECT_EQ(one->status, 200);
    EXPECT_EQ(one->error, "");
    EXPECT_TRUE(unknown->done);
    EXPECT_EQ(unknown->error, "Couldn't resolve host");
    EXPECT_TRUE(missing->done);
    EXPECT_EQ(missing->error, "404 Not Found");
    EXPECT_EQ(missing->body, "missing");
    EXPECT_FALSE(bad->done);
    EXPECT_FALSE(three->done);

    web.poll();
    EXPECT_TRUE(bad->done);
    EXPECT_EQ(bad->error, "Couldn't connect to server");
    EXPECT_FALSE(three->done);

    web.poll();
    EXPECT_TRUE(three->done);
    // Three polls came before these ten, hence 13 frames in all; the hung request alone stays
    // pending.
    for (int i = 0; i < 10; ++i) web.poll();
    EXPECT_FALSE(never->done);
    EXPECT_EQ(web.pending(), 1);
    EXPECT_EQ(web.frames(), 13);
}

TEST(FakeWebTransport, RecordsEveryRequestInOrderAndDelaysCountFromTheRequest) {
    FakeWebTransport web;
    web.respond("http://a/x", "x", 2);
    web.poll();
    web.poll();
    auto first = web.get("http://a/x");
    web.poll();
    EXPECT_FALSE(first->done);  // two frames from its own start, not from the rule
    auto second = web.get("http://a/x");
    // The first request began at frame 2 and is due at frame 4, which this poll reaches; the
    // second began at frame 3 and is due at 5.
    web.poll();
    EXPECT_TRUE(first->done);
    EXPECT_FALSE(second->done);
    web.get("http://b/");
    EXPECT_EQ(web.requested(), (std::vector<std::string>{"http://a/x", "http://a/x", "http://b/"}));
    EXPECT_EQ(web.request_count("http://a/x"), 2);
}

}  // namespace
