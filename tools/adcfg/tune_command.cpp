/*
 * Turns a start document into a tuned one: it checks the options, lints and deciphers the input,
 * searches for a better document, replays start and best on fresh seeds, and writes the best one
 * when that replay confirms it. The search gets its figures through an Evaluations object, built
 * from the session plan and an identity of the inputs, and gets the lint and the enciphering as
 * callbacks. Everything the sessions depend on must be settled before that identity is formed,
 * because a trace is matched against it. The outcome goes to the output stream as text or JSON,
 * while a shard run ends early with trace lines instead.
 */
#include "tools/adcfg/tune_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads/sdk/config_format.h"
#include "ads/sdk/string_cipher.h"
#include "app/asset_paths.h"
#include "tools/adcfg/lint_command.h"
#include "tools/adcfg/simulate_compare.h"
#include "tools/adcfg/simulate_inputs.h"
#include "tools/adcfg/simulate_session.h"
#include "tools/adcfg/simulate_setup.h"
#include "tools/adcfg/tune_html.h"
#include "tools/adcfg/tune_search.h"

namespace adcfg {
namespace fs = std::filesystem;
namespace {

using ojson = nlohmann::ordered_json;

// Confirmation sessions are numbered from here: no search reaches these seeds.
constexpr long kConfirmFirst = 1'000'000'000;

// Both failures of reading a document differ: an unreadable file is reported by read_whole_file,
// while a failed deciphering is rethrown here with the file's name, since the inner message does
// not carry the path it came from.
std::string plain_text(const std::string& file, bool plain, const std::string& passphrase) {
    const std::string bytes = read_whole_file(file);
    if (plain) return bytes;
    try {
        return ZebAdSdk::ConfigFormat::decipher_document(bytes, passphrase);
    } catch (const std::exception& e) {
        throw std::runtime_error(file + " is not an enciphered configuration document: " +
                                 e.what());
    }
}

// The lint's lines for a document as the run reads it.
std::string lint_lines(const std::string& file, const std::string& kind, bool plain,
                       const SecretSource& secret) {
    // A zero status yields an empty string even if the lint printed something, so callers can take
    // "not empty" to mean "did not pass".
    std::ostringstream text;
    if (run_lint({file, kind, plain, secret}, text) == 0) return "";
    return text.str();
}

// Without a newline, find gives npos and substr returns the whole text; an empty text stays empty.
std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// This goes into the trace's identity, so renaming a key or adding one here makes existing traces
// count as traces of other inputs.
ojson mix_json(const PlayerMix& m) {
    return {{"refuse_consent", m.refuse_consent}, {"lose", m.lose},
            {"pause", m.pause},                   {"menu_after_mission", m.menu_after_mission},
            {"shop_video", m.shop_video},         {"exit", m.exit},
            {"fatigue", m.fatigue}};
}

// A side without a value, or a change without a percentage, becomes null rather than 0, so a
// reader of the JSON can tell "not measured" from "no change".
ojson difference_json(const Difference& d) {
    return {{"a", d.a ? ojson(*d.a) : ojson(nullptr)},
            {"b", d.b ? ojson(*d.b) : ojson(nullptr)},
            {"change", d.change},
            {"percent", d.percent ? ojson(*d.percent) : ojson(nullptr)},
            {"interval", {d.low, d.high}},
            {"marked", d.marked}};
}

// One object per candidate, in the order of the trace. A null change stands for a candidate that
// carries no change text.
ojson trace_json(const std::vector<CandidateTrace>& trace) {
    ojson out = ojson::array();
    for (const CandidateTrace& c : trace) {
        ojson j = {{"round", c.round},
                   {"change", c.change.empty() ? ojson(nullptr) : ojson(c.change)},
                   {"fate", c.fate},
                   {"sessions", c.sessions}};
        // Without sessions there is no measurement behind score and interval, so the keys are left
        // out instead of showing zeros that look like results.
        if (c.sessions > 0) {
            j["score"] = c.score;
            j["interval"] = {c.low, c.high};
            j["broken"] = c.broken;
        }
        if (!c.note.empty()) j["note"] = c.note;
        out.push_back(j);
    }
    return out;
}

// Keeps the file name alone, so the result lands in the working directory and not beside the
// input: "conf/full.xml" gives "full_tuned.xml".
std::string default_out(const std::string& full) {
    return fs::path(full).stem().string() + "_tuned.xml";
}

}  // namespace

// The order of steps matters here: options, lint, plan, identity, search, confirmation, writing,
// report. An unconfirmed result is a normal outcome and returns 0 like a confirmed one; bad input
// leaves by exception.
int run_tune(const TuneOptions& o, std::ostream& out) {
    if (o.docs.empty() || o.docs.size() > 2)
        throw std::runtime_error("tune needs the online-game document and, if you like, the "
                                 "account one");
    if (o.budget < 1) throw std::runtime_error("--budget must be at least 1 session");
    // Two sessions are the least that can show a spread, which the intervals need; the same bound
    // holds for the confirmation.
    if (o.first_sessions < 2 || o.most_sessions < o.first_sessions)
        throw std::runtime_error("--first-sessions must be at least 2 and at most --most-sessions");
    if (o.confirm < 2) throw std::runtime_error("--confirm must be at least 2 sessions");
    // Written as a negated comparison so that NaN is refused too: NaN <= 0 would be false and let
    // it through.
    if (!(o.minutes > 0) || o.minutes > 24 * 60)
        throw std::runtime_error("--minutes must be above 0 and at most a day");
    SearchSettings search;
    search.budget = o.budget;
    search.first_sessions = o.first_sessions;
    search.most_sessions = o.most_sessions;
    search.objective = objective_row(objective_named(o.objective), o.sessions_per_day);
    search.knobs = o.knobs;
    for (const std::string& l : o.limits) search.limits.push_back(parse_limit(l));
    // Limits given by the user replace the defaults altogether; they are not added to them.
    if (o.limits.empty()) search.limits = default_limits();

    const platform::BuildSettings settings = resolve_settings(o.secret, true);
    const std::string pass = settings.config_passphrase;
    // The documents must pass the lint as the sessions read them: a search from a broken
    // document would be a search for the least broken one.
    for (std::size_t i = 0; i < o.docs.size(); ++i) {
        // The position decides the kind: the first document is linted as "full", the second as
        // "account".
        const std::string lines =
            lint_lines(o.docs[i], i == 0 ? "full" : "account", o.plain, o.secret);
        if (!lines.empty())
            throw std::runtime_error(o.docs[i] + " does not pass adcfg lint:\n" + lines);
    }
    // The search works on plain text whatever form the file has; the account document below is
    // kept in its served form, as the sessions never change it.
    const std::string start_plain = plain_text(o.docs[0], o.plain, pass);
    std::string account;
    if (o.docs.size() > 1) account = served_documents(o.docs, o.plain, pass)["config/BusSim_account.xml"];

    const std::string assets = app::find_assets_dir();
    if (assets.empty())
        throw std::runtime_error("cannot find the game's assets (set BUSGAME_ASSETS)");
    // Filled in by base_plan as an output argument, so that call has to come before the identity
    // is put together.
    std::string profile_digest;
    SessionPlan plan =
        base_plan(settings, assets, o.ad_profile, o.date, o.mix, o.minutes, profile_digest);
    // Holds the sessions' data folders and the candidate file, so it has to stay in scope until
    // the last session and the last lint are done.
    RunScratch scratch("adcfg-tune");
    const RunInputs inputs(assets, (fs::path(scratch.path()) / "assets").string());
    // From here on the plan uses the folder of inputs, whose digests enter the identity; the
    // sessions and the digests thus speak of the same assets.
    plan.assets_dir = inputs.assets_dir();
    plan.scratch_dir = (fs::path(scratch.path()) / "sessions").string();

    // What the sessions' figures depend on, and nothing else: a trace of the same identity
    // serves any objective, limits or budget.
    std::vector<std::string> doc_digests;
    // Taken over the bytes as stored, not the deciphered text: a file enciphered anew into other
    // bytes gives another identity even when its text is unchanged.
    for (const std::string& d : o.docs) doc_digests.push_back(sha256_hex(read_whole_file(d)));
    const ojson identity = {{"docs", doc_digests},
                            {"ad_profile", profile_digest},
                            {"settings", settings_digest(settings)},
                            {"assets", inputs.digests()},
                            {"minutes", o.minutes},
                            {"seed", o.seed},
                            {"date", o.date},
                            {"mix", mix_json(o.mix)}};
    Evaluations::Settings es;
    es.plan = plan;
    es.server_dir = (fs::path(plan.assets_dir) / "server").string();
    es.account = account;
    es.seed = o.seed;
    es.jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency());
    // Search sessions keep just these figures to hold memory and trace lines small; the
    // confirmation asks for all of them.
    es.kept = measured_figures();
    es.trace_path = o.trace;
    es.shard_index = o.shard_index;
    es.shard_count = o.shard_count;
    es.shard_out = &out;
    // An existing trace is read right here, so one of other inputs stops the run before any
    // session is played.
    Evaluations evaluations(es, identity);

    const std::string lint_file = (fs::path(scratch.path()) / "candidate.xml").string();
    // Gives the search a one-line reason against a candidate, or an empty string when it passes.
    // The same scratch file is overwritten for each candidate, so calls must not overlap.
    const LintCheck lint = [&](const std::string& plain) {
        {
            // The inner scope closes the stream, and so flushes the text to disk, before the lint
            // opens the file by name.
            std::ofstream f(lint_file, std::ios::binary | std::ios::trunc);
            f << plain;
        }
        // The candidate is plain text on disk even when the input was enciphered, hence the fixed
        // true in place of the plain option.
        std::string line = first_line(lint_lines(lint_file, "full", true, o.secret));
        // The scratch file's name says nothing: the trace names the change.
        if (line.starts_with(lint_file + ": ")) line.erase(0, lint_file.size() + 2);
        return line;
    };
    // Candidates are enciphered even with plain input, because sessions are served the enciphered
    // form.
    const auto encipher = [&pass](const std::string& plain) {
        return EncryptStringSample::StringCipher::Encrypt(plain, pass);
    };

    // Declared outside the try block because the report below needs them. A confirmation left null
    // means that the search ended on the start document.
    SearchResult result;
    std::unique_ptr<RunFold> confirmation;
    std::string best;
    try {
        result = run_search(start_plain, search, evaluations, lint, encipher);
        const std::string start = sha256_hex(start_plain);
        best = sha256_hex(result.best_plain);
        // Documents are compared by the digest of their plain text, the same key the evaluations
        // use. Equal digests leave nothing to confirm, and no fresh session is spent.
        if (best != start) {
            std::vector<EvaluationKey> keys;
            for (long i = kConfirmFirst; i < kConfirmFirst + o.confirm; ++i) {
                // Start and best play the same session numbers, so they meet the same seeds and
                // can be compared pair by pair. With 500 confirmation sessions this asks for 1000
                // plays, numbered 1000000000 to 1000000499 for either document.
                keys.push_back({start, i});
                keys.push_back({best, i});
            }
            // Every figure is kept, since the comparison table shows more than the search
            // measures. These keys lie outside the search's range, so no reduced record of them is
            // already held.
            evaluations.need(keys, true);
            // The objective and the limits' rows are handed over as extras because their moments
            // are asked of the fold below.
            std::vector<Row> extra = {search.objective};
            for (const Limit& l : search.limits) extra.push_back(l.row);
            confirmation = std::make_unique<RunFold>(
                paired_fold(evaluations, start, best, kConfirmFirst, o.confirm, extra));
        }
    } catch (const ShardDone&) {
        // Thrown from the search or from the confirmation alike; the share's lines are already on
        // the output, so nothing is left to report.
        return 0;
    }
    // Reached when every batch was found in the trace. The header and a note with 0 pending tell
    // whoever drives the shards that no further round is needed; the verdict itself comes from a
    // run without shards.
    if (o.shard_count > 0) {
        // Nothing was missing: the search and its confirmation are in the trace.
        out << ojson{{"tune", identity}}.dump() << '\n'
            << ojson{{"shard", std::to_string(o.shard_index) + "/" + std::to_string(o.shard_count)},
                     {"pending", 0},
                     {"played", 0}}
                   .dump()
            << '\n';
        return 0;
    }

    // The verdict rests on the fresh seeds alone.
    bool confirmed = false;
    Difference gain;
    ojson limits_json = ojson::array();
    std::vector<std::string> broken_now;
    if (confirmation) {
        gain = compare_row(search.objective, confirmation->moments(search.objective), o.confirm,
                           confirmation->totals_a(), confirmation->totals_b());
        // A gain must be both marked and positive: a clear loss is marked as well, and a positive
        // change that is not marked may be chance.
        confirmed = gain.marked && gain.change > 0;
        for (const Limit& l : search.limits) {
            // A breach of exactly 0 counts as kept. The value shown beside it is that of side b,
            // the best document.
            const double breach = limit_breach(l, *confirmation);
            const auto v = row_value(l.row, confirmation->totals_b());
            limits_json.push_back({{"limit", l.text()},
                                   {"value", v ? ojson(*v) : ojson(nullptr)},
                                   {"kept", breach <= 0}});
            if (breach > 0) broken_now.push_back(l.text());
        }
        confirmed = confirmed && broken_now.empty();
    }
    const std::string out_path = o.out.empty() ? default_out(o.docs[0]) : o.out;
    if (confirmed) {
        std::ofstream f(out_path, std::ios::binary | std::ios::trunc);
        // The result takes the form of the input: plain for plain, enciphered otherwise.
        f << (o.plain ? result.best_plain : encipher(result.best_plain));
        if (!f) throw std::runtime_error("cannot write " + out_path);
        f.close();
        // Lints the file as it now stands on disk, so the enciphering and the writing are covered
        // as well as the text.
        const std::string lines = lint_lines(out_path, "full", o.plain, o.secret);
        if (!lines.empty())
            throw std::runtime_error(out_path + " does not pass adcfg lint:\n" + lines);
    }
    std::vector<std::string> change_texts;
    for (const KnobChange& c : result.changes) change_texts.push_back(c.text());
    std::vector<std::string> limit_texts;
    for (const Limit& l : search.limits) limit_texts.push_back(l.text());
    if (!o.html.empty()) write_tune_html(o.html, result, search.objective.label);

    // The identity sits beside the settings that merely steer the search; those may differ between
    // runs that share one trace.
    const ojson run = {{"tune", identity},
                       {"objective", o.objective},
                       {"limits", limit_texts},
                       {"budget", o.budget},
                       {"first_sessions", o.first_sessions},
                       {"most_sessions", o.most_sessions},
                       {"confirm", o.confirm},
                       {"sessions_per_day", o.sessions_per_day},
                       {"ad_profile", plan.profile.name}};
    if (o.json) {
        ojson doc = {{"run", run},
                     {"spent", result.spent},
                     {"ended", result.ended},
                     {"start_breaks", result.start_broken},
                     {"changes", change_texts},
                     {"trace", trace_json(result.trace)},
                     {"best_document", best}};
        // The key is absent, not null, when the search found nothing better; "confirmed" is then
        // false and "written" null.
        if (confirmation) {
            std::vector<Row> rows = table_rows(confirmation->totals_a());
            ojson c = compare_json(rows, *confirmation);
            c["sessions"] = o.confirm;
            c["objective"] = difference_json(gain);
            c["limits"] = limits_json;
            doc["confirmation"] = c;
        }
        doc["confirmed"] = confirmed;
        doc["written"] = confirmed ? ojson(out_path) : ojson(nullptr);
        out << doc.dump(2) << '\n';
        return 0;
    }
    char minutes[32];
    // %g drops trailing zeros: 5.0 prints as "5" and 7.5 as "7.5".
    std::snprintf(minutes, sizeof minutes, "%g", o.minutes);
    out << "adcfg tune: " << o.docs[0] << ", objective " << search.objective.label
        << ", profile " << plan.profile.name << ", sessions of " << minutes << " min, seed "
        << o.seed << "\nlimits:";
    for (const std::string& l : limit_texts) out << ' ' << l;
    out << "\nsearch: " << result.spent << " of " << o.budget << " sessions; " << result.ended
        << '\n';
    if (!result.start_broken.empty()) {
        out << "the start document breaks:";
        for (const std::string& l : result.start_broken) out << ' ' << l;
        out << '\n';
    }
    if (!confirmation) {
        out << "no change near the start document does better: nothing written\n";
        return 0;
    }
    out << "changes:\n";
    for (const std::string& c : change_texts) out << "  " << c << '\n';
    std::vector<Row> rows = table_rows(confirmation->totals_a());
    out << render_compare("confirmed on " + std::to_string(o.confirm) +
                              " fresh sessions (seeds the search never played)",
                          o.docs[0], "the best document", rows, *confirmation);
    const RunFold& c = *confirmation;
    // Prints start value, best value and, where a percentage exists, the relative change. The
    // interval is in the row's own unit, not in per cent.
    auto line = [&](const Row& row) {
        const Difference d = compare_row(row, c.moments(row), o.confirm, c.totals_a(), c.totals_b());
        out << "  " << row.label << ": " << format_value(row, d.a) << " -> "
            << format_value(row, d.b);
        if (d.percent) {
            char t[96];
            std::snprintf(t, sizeof t, " (%+.1f%%, 95%% interval [%s, %s])", *d.percent,
                          format_value(row, d.low).c_str(), format_value(row, d.high).c_str());
            out << t;
        }
        out << '\n';
    };
    out << "objective on the fresh seeds:\n";
    line(search.objective);
    out << "limits on the fresh seeds:\n";
    for (const Limit& l : search.limits) {
        // The limit's text and state come first and line() completes the same output line with the
        // figures behind them.
        out << "  " << l.text() << (limit_breach(l, c) > 0 ? " BROKEN" : " kept") << ':';
        line(l.row);
    }
    // A broken limit is named as the cause even if the gain was not clear either.
    if (confirmed)
        out << "confirmed: written to " << out_path << '\n';
    else
        out << "NOT confirmed on the fresh seeds"
            << (broken_now.empty() ? " (the gain's interval does not leave 0)"
                                   : " (a limit is broken)")
            << ": nothing written\n";
    return 0;
}

}  // namespace adcfg
