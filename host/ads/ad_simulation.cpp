/*
 * Plays the networks' side of an ad on a simulated clock. `load` and `show` make their random
 * draws at once and queue the answers by due time; `advance` takes the due ones to `deliver`,
 * which updates the ad, logs the event and calls the listener. A queued answer carries the ad's
 * load or show count, so a newer load, show or early close voids the older ones without searching
 * the queue. Destroyed ads are flagged, not erased, which keeps ids, pointers and covers valid.
 */
#include "host/ads/ad_simulation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/event_log.h"

namespace host::ads {
namespace {

// A late reward comes this long after the ad's screen has gone.
constexpr double kLateRewardSeconds = 5;
// A skipped video is closed this far into its length.
constexpr double kSkipAt = 0.4;

bool full_screen(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded;
}

const char* outcome_token(VideoOutcome o) {
    switch (o) {
        case VideoOutcome::Completed:
            return "completed";
        case VideoOutcome::Skipped:
            return "skipped";
        case VideoOutcome::Failed:
            return "failed";
    }
    return "failed";
}

}  // namespace

AdSimulation::AdSimulation(engine::EventLog* log, AdProfile profile, std::uint32_t seed)
    : log_(log), profile_(std::move(profile)), random_(seed) {}

// Keeps the top 53 of the 64 random bits, as many as a double holds exactly, and scales them to 0
// up to but not including 1. So a rate of 1 always passes `chance() < rate` and a rate of 0 never
// does, which is how steering forces a fill.
double AdSimulation::chance() {
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

AdSimulation::AdId AdSimulation::create(Network network, AdFormat format, std::string unit_id) {
    AdId id = next_id_++;
    Ad& ad = ads_[id];
    ad.network = network;
    ad.format = format;
    ad.unit_id = std::move(unit_id);
    return id;
}

const AdSimulation::Ad* AdSimulation::find(AdId id) const {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

AdSimulation::Ad* AdSimulation::find(AdId id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

void AdSimulation::destroy(AdId id) {
    if (Ad* ad = find(id)) {
        // The entry and its listener stay: queued answers still look the ad up, a full-screen ad
        // remains in `covers_` until its close, and a network with `load_after_destroy` still
        // calls the listener.
        ad->alive = false;
        if (ad->visible && !full_screen(ad->format)) emit(*ad, "closed", ad->show_request);
        ad->visible = false;
    }
}

void AdSimulation::set_listener(AdId id, AdListener listener) {
    if (Ad* ad = find(id); ad && ad->alive) ad->listener = std::move(listener);
}

void AdSimulation::set_unit(AdId id, std::string unit_id) {
    if (Ad* ad = find(id); ad && ad->alive) ad->unit_id = std::move(unit_id);
}

void AdSimulation::load(AdId id, const AdRequest& request) {
    Ad* ad = find(id);
    if (!ad || !ad->alive) return;
    ++stats_.loads;
    ad->load_request = request;
    ad->against_consent = false;
    emit(*ad, "load", request);
    // Answers to the previous load carry the old count and are dropped in `deliver`. The count
    // must go up before `queue` copies it into the new answer.
    ++ad->load_generation;
    ad->filled_behind = false;
    ad->asked_behind = ad->state == State::Showing;
    if (ad->state != State::Showing) ad->state = State::Loading;
    ad->visible = false;
    const FormatProfile& f = format_of(*ad);
    double fill = f.fill;
    if (auto it = fill_steer_.find({ad->network, ad->format}); it != fill_steer_.end())
        fill = it->second == FillSteer::Fill ? 1 : it->second == FillSteer::NoFill ? 0 : fill;
    // Both draws happen whatever the steering, so steering one network leaves
    // the others' draws where they were.
    const bool filled = chance() < fill;
    // Evenly spread between the two bounds: with 1 and 3 seconds, a draw of 0.25 gives 1 + 0.25 *
    // 2 = 1.5.
    const double latency = f.latency_min + chance() * (f.latency_max - f.latency_min);
    ad->error = f.error;
    const Misbehaviour& m = profile_.of(ad->network).misbehave;
    queue(now_ + latency, id, *ad, filled ? Ev::Loaded : Ev::Failed, m.every_callback_twice);
}

bool AdSimulation::show(AdId id, const AdRequest& request) {
    Ad* ad = find(id);
    const bool loaded = ad && ad->alive && ad->state == State::Loaded;
    // A banner or native ad asked for before a withdrawal still holds the
    // personalised ad; it is asked for again instead of shown.
    if (loaded && !ad->visible && ad->against_consent) {
        ++stats_.refused_shows;
        load(id, own_request(ad->network, ad->load_request.placement));
        return false;
    }
    if (!loaded) {
        ++stats_.refused_shows;
        return false;
    }
    const FormatProfile& f = format_of(*ad);
    const Misbehaviour& m = profile_.of(ad->network).misbehave;
    const bool twice = m.every_callback_twice;
    if (!full_screen(ad->format)) {
        if (ad->visible) return true;
        // The state stays Loaded, so after `hide` the same ad can be shown again without another
        // load.
        ad->visible = true;
        ++ad->show_generation;
        ad->show_request = request;
        ++stats_.shows;
        emit(*ad, "show", request);
        queue(now_, id, *ad, Ev::Shown, twice || m.display_twice);
        if (chance() < f.click) queue(now_ + f.show_seconds / 2, id, *ad, Ev::Clicked, twice);
        return true;
    }

    ++stats_.shows;
    ++ad->show_generation;
    ad->state = State::Showing;
    ad->show_request = request;
    emit(*ad, "show", request);
    const bool clicked = chance() < f.click;
    VideoOutcome outcome = VideoOutcome::Completed;
    if (ad->format == AdFormat::Rewarded) {
        // Drawn even when the video is steered, so that steering does not shift the draws that
        // follow.
        const bool complete = chance() < f.complete;
        auto steer = video_steer_.find(ad->network);
        VideoSteer how = steer == video_steer_.end() ? VideoSteer::Default : steer->second;
        outcome = how == VideoSteer::Complete ? VideoOutcome::Completed
                  : how == VideoSteer::Skip   ? VideoOutcome::Skipped
                  : complete                  ? VideoOutcome::Completed
                                              : VideoOutcome::Skipped;
    }
    ad->outcome = outcome;
    ad->shown_at = now_;
    // With a length of 30 seconds, a completed video closes after 30 and a skipped one after 30 *
    // 0.4 = 12. An interstitial keeps the Completed set above and runs its full length.
    ad->closes_at = now_ + f.show_seconds * (outcome == VideoOutcome::Completed ? 1.0 : kSkipAt);
    covers_.push_back(id);

    // Events due at the same moment arrive in the order of these calls, so that order matters:
    // shown comes before a BeforeClose reward, an AtEnd reward before the close, an AfterClose
    // reward behind it.
    queue(now_, id, *ad, Ev::Shown, twice || m.display_twice);
    if (clicked) queue(now_ + (ad->closes_at - now_) / 2, id, *ad, Ev::Clicked, twice);
    const bool rewards = ad->format == AdFormat::Rewarded && outcome == VideoOutcome::Completed;
    if (rewards && m.reward == RewardTiming::BeforeClose) queue(now_, id, *ad, Ev::Reward, twice);
    if (rewards && (m.reward == RewardTiming::AtEnd || m.reward == RewardTiming::Twice))
        queue(ad->closes_at, id, *ad, Ev::Reward, twice || m.reward == RewardTiming::Twice);
    queue(ad->closes_at, id, *ad, Ev::Closed, twice || m.close_twice);
    if (rewards && m.reward == RewardTiming::AfterClose)
        queue(ad->closes_at, id, *ad, Ev::Reward, twice);
    if (rewards && m.reward == RewardTiming::Late)
        queue(ad->closes_at + kLateRewardSeconds, id, *ad, Ev::Reward, twice);
    return true;
}

// A banner or native ad leaving the screen is its "closed" in the event log,
// so a reader of the log knows what is on screen; its listener hears nothing.
void AdSimulation::hide(AdId id) {
    Ad* ad = find(id);
    if (!ad || full_screen(ad->format) || !ad->visible) return;
    ad->visible = false;
    emit(*ad, "closed", ad->show_request);
}

AdSimulation::State AdSimulation::state(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->alive ? ad->state : State::Idle;
}

bool AdSimulation::visible(AdId id) const {
    const Ad* ad = find(id);
    return ad && ad->visible;
}

VideoOutcome AdSimulation::outcome(AdId id) const {
    const Ad* ad = find(id);
    return ad ? ad->outcome : VideoOutcome::Failed;
}

// Stamps the event with the count that can void it: the load count for load answers, the show
// count for the rest. A second copy takes the next `seq` and the same due time, so no other event
// comes between the two. The comparison is reversed because a standard heap keeps its largest
// element in front, and here the earliest is wanted.
void AdSimulation::queue(double due, AdId id, const Ad& ad, Ev ev, bool twice) {
    const bool load_answer = ev == Ev::Loaded || ev == Ev::Failed;
    const std::uint64_t generation = load_answer ? ad.load_generation : ad.show_generation;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        pending_.push_back(Pending{due, seq_++, id, generation, ev, i > 0});
        std::push_heap(pending_.begin(), pending_.end(),
                       [](const Pending& a, const Pending& b) { return b < a; });
    }
}

void AdSimulation::advance(double seconds) {
    // The clock reaches the end of the step before anything is delivered, and handlers see that
    // time. In a step from 0 to 1, a handler of an event due at 0.2 that calls `call_later` with
    // 0.5 gets its function at 1.5, not 0.7.
    now_ += seconds;
    // Answers queued while delivering wait for the next call, so a listener
    // that asks again at once cannot keep one call going for ever.
    const std::uint64_t queued_before = seq_;
    auto later = [](const Pending& a, const Pending& b) { return b < a; };
    std::vector<Pending> held;
    // The small allowance absorbs rounding in the summed clock: ten steps of 0.1 add up to
    // slightly less than 1, yet an event due at 1 must arrive in the tenth.
    while (!pending_.empty() && pending_.front().due <= now_ + 1e-9) {
        std::pop_heap(pending_.begin(), pending_.end(), later);
        Pending p = pending_.back();
        pending_.pop_back();
        if (p.seq >= queued_before) {
            // Put aside until the loop is over; pushed back now, it would come to the front again
            // and the loop would not end.
            held.push_back(p);
            continue;
        }
        deliver(p);
    }
    for (const Pending& p : held) {
        pending_.push_back(p);
        std::push_heap(pending_.begin(), pending_.end(), later);
    }
}

void AdSimulation::set_consent(Network network, platform::ads::Consent consent) {
    if (index_of(network) >= consent_.size()) consent_.resize(index_of(network) + 1);
    // Stored first, because `own_request` reads it for the loads below. A change to personalised
    // stops here: ads asked for without it are kept.
    consent_[index_of(network)] = consent;
    if (consent == platform::ads::Consent::Personalized) return;
    std::vector<AdId> stale;
    for (auto& [id, ad] : ads_) {
        // A refill asked behind an ad on screen is held as well.
        const bool held = ad.state == State::Loading || ad.state == State::Loaded ||
                          (ad.state == State::Showing && ad.asked_behind);
        if (!ad.alive || ad.network != network || !held ||
            ad.load_request.consent != platform::ads::Consent::Personalized)
            continue;
        // Banners and native ads are asked again at their next show (see `show`).
        if (full_screen(ad.format))
            stale.push_back(id);
        else
            ad.against_consent = true;
    }
    // Asked again in creation order, so the draws replay.
    for (AdId id : stale) {
        Ad& ad = *find(id);
        // The new load voids a personalised answer still on its way and clears a refill already
        // held behind the screen.
        load(id, own_request(network, ad.load_request.placement));
    }
}

void AdSimulation::call_later(double seconds, std::function<void()> fn) {
    // Stored under the number the queue entry takes on the next line, which is how `deliver` finds
    // the function again.
    calls_[seq_] = std::move(fn);
    pending_.push_back(Pending{now_ + seconds, seq_++, 0, 0, Ev::Call, false});
    std::push_heap(pending_.begin(), pending_.end(),
                   [](const Pending& a, const Pending& b) { return b < a; });
}

void AdSimulation::deliver(const Pending& p) {
    if (p.ev == Ev::Call) {
        // Taken out of the map before it runs, so the function may itself call `call_later`, and
        // is freed afterwards.
        auto node = calls_.extract(p.seq);
        if (node) node.mapped()();
        return;
    }
    Ad* ad = find(p.ad);
    if (!ad) return;
    const bool load_answer = p.ev == Ev::Loaded || p.ev == Ev::Failed;
    // Drops the answer of a replaced load or show. If an ad is loaded twice in a row, the first
    // answer carries 1 while the ad stands at 2, so it is neither logged nor heard.
    if (p.generation != (load_answer ? ad->load_generation : ad->show_generation)) return;
    const Misbehaviour& m = profile_.of(ad->network).misbehave;
    const bool heard = ad->alive || (load_answer && m.load_after_destroy);
    // Copied: a handler may replace the listener or reload the ad.
    AdListener listener = ad->listener;
    switch (p.ev) {
        case Ev::Loaded:
            if (!p.repeat) {
                ++stats_.fills;
                if (ad->alive && ad->state != State::Showing) ad->state = State::Loaded;
                if (ad->state == State::Showing) ad->filled_behind = true;
                emit(*ad, "loaded", ad->load_request);
            }
            if (heard && listener.loaded) listener.loaded();
            break;
        case Ev::Failed:
            if (!p.repeat) {
                if (ad->alive && ad->state != State::Showing) ad->state = State::Failed;
                emit(*ad, "failed", ad->load_request, ad->error);
            }
            if (heard && listener.failed) listener.failed(ad->error);
            break;
        case Ev::Shown:
            if (heard && listener.shown) listener.shown();
            break;
        case Ev::Clicked:
            if (!p.repeat) emit(*ad, "clicked", ad->show_request);
            if (heard && listener.clicked) listener.clicked();
            if (heard && listener.left_application) listener.left_application();
            break;
        case Ev::Reward:
            // A network that rewards twice has its second reward counted and logged as well; a
            // repeat from `every_callback_twice` alone reaches only the listener.
            if (!p.repeat || m.reward == RewardTiming::Twice) {
                ++stats_.rewards;
                emit(*ad, "reward", ad->show_request);
            }
            if (heard && listener.rewarded) listener.rewarded();
            break;
        case Ev::Closed:
            if (!p.repeat) {
                // Cover and state are settled before the listener runs, so a handler that hears
                // the close can show a refill at once.
                end_cover(p.ad);
                ++stats_.closes;
                // An ad in Shown needs a new load before its next show. If a refill is still on
                // its way at the close, the ad becomes Shown now and Loaded when the answer comes.
                if (ad->state == State::Showing)
                    ad->state = ad->filled_behind ? State::Loaded : State::Shown;
                ad->filled_behind = false;
                emit(*ad, "closed", ad->show_request, "",
                     ad->format == AdFormat::Rewarded ? outcome_token(ad->outcome) : nullptr);
            }
            if (heard && listener.closed) listener.closed();
            break;
        case Ev::Call:
            break;
    }
}

void AdSimulation::end_cover(AdId id) {
    covers_.erase(std::remove(covers_.begin(), covers_.end(), id), covers_.end());
}

void AdSimulation::place_banner(AdId id, BannerSpot spot, bool medium_rectangle) {
    if (Ad* ad = find(id)) {
        ad->spot = spot;
        ad->medium_rectangle = medium_rectangle;
    }
}

std::vector<AdSimulation::BannerOnScreen> AdSimulation::banners_on_screen() const {
    std::vector<BannerOnScreen> out;
    for (const auto& [id, ad] : ads_)
        if (ad.visible && ad.format == AdFormat::Banner)
            out.push_back({id, ad.network, ad.spot, ad.medium_rectangle});
    return out;
}

bool AdSimulation::ready(Network network, AdFormat format) const {
    for (const auto& [id, ad] : ads_)
        if (ad.alive && ad.network == network && ad.format == format && ad.state == State::Loaded)
            return true;
    return false;
}

std::optional<AdSimulation::Cover> AdSimulation::cover() const {
    if (covers_.empty()) return std::nullopt;
    const Ad& ad = *find(covers_.back());
    return Cover{covers_.back(), ad.network,  ad.format, ad.unit_id, ad.show_request.placement,
                 ad.shown_at,    ad.closes_at};
}

// The close is only queued here, so the game stays covered and the listener silent until the next
// `advance`. It has to be queued after the show count goes up, or it would be dropped with the old
// events. A reward already delivered is not taken back.
void AdSimulation::close_cover() {
    if (covers_.empty()) return;
    AdId id = covers_.back();
    Ad& ad = *find(id);
    const Misbehaviour& m = profile_.of(ad.network).misbehave;
    // What was due at the end of the video no longer comes; the close does, now.
    ++ad.show_generation;
    if (now_ + 1e-9 < ad.closes_at) ad.outcome = VideoOutcome::Skipped;
    ad.closes_at = now_;
    queue(now_, id, ad, Ev::Closed, m.every_callback_twice || m.close_twice);
}

bool AdSimulation::close_offered() const {
    if (covers_.empty()) return false;
    const Ad& ad = *find(covers_.back());
    const double after =
        ad.format == AdFormat::Rewarded ? kRewardedCloseAfter : kInterstitialCloseAfter;
    // For a rewarded ad shown at 10 seconds the close is offered from 15, for an interstitial from
    // 13.
    return now_ - ad.shown_at + 1e-9 >= after;
}

bool AdSimulation::back_key() {
    if (covers_.empty()) return false;
    if (close_offered()) close_cover();
    return true;
}

// Takes effect at the next `load`; an answer already queued keeps its result. A stored Default
// leaves the profile's fill rate in force.
void AdSimulation::steer(Network network, AdFormat format, FillSteer how) {
    fill_steer_[{network, format}] = how;
}

void AdSimulation::steer_video(Network network, VideoSteer how) {
    video_steer_[network] = how;
}

void AdSimulation::log_line(const std::string& text) {
    if (log_) log_->emit("log", {{"text", text}});
}

// The caller picks the request: load answers carry the consent and placement of the load, screen
// events those of the show, and the two may differ. Fields without a value are left out.
void AdSimulation::emit(const Ad& ad, const char* op, const AdRequest& request,
                        const std::string& error, const char* outcome) {
    if (!log_) return;
    nlohmann::json e{{"network", network_token(ad.network)},
                     {"format", platform::ads::format_token(ad.format)},
                     {"op", op},
                     {"id", ad.unit_id},
                     {"personalized", request.consent == platform::ads::Consent::Personalized}};
    if (request.placement) e["placement"] = *request.placement;
    if (!error.empty()) e["error"] = error;
    if (outcome) e["outcome"] = outcome;
    log_->emit("ad", std::move(e));
}

}  // namespace host::ads
