/*
 * Plays simulated sessions against one set of documents, or against two for a comparison, and
 * turns the records into a table, JSON or a report page. run_simulate checks its options, reads
 * and lints the documents, copies the inputs into a scratch folder, then hands session indices to
 * workers. Their records go out as JSON lines for a shard, or into a RunFold otherwise. run_merge
 * fills a RunFold from shard files instead, and both end in print. Since print learns about the
 * run from its header, the header has to carry what the title, the forced note and the per-day
 * figures use.
 */
#include "tools/adcfg/simulate_command.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/asset_paths.h"
#include "tools/adcfg/lint_command.h"
#include "tools/adcfg/simulate_compare.h"
#include "tools/adcfg/simulate_fold.h"
#include "tools/adcfg/simulate_histogram.h"
#include "tools/adcfg/simulate_report.h"
#include "tools/adcfg/simulate_inputs.h"
#include "tools/adcfg/simulate_progress.h"
#include "tools/adcfg/simulate_session.h"
#include "tools/adcfg/simulate_setup.h"
#include "tools/adcfg/simulate_shard.h"
#include "tools/adcfg/simulate_table.h"
#include "tools/adcfg/simulate_workers.h"

namespace adcfg {
namespace fs = std::filesystem;
namespace {

// Drops the folders, so the header and the titles show x.json for conf/x.json.
std::vector<std::string> names_of(const std::vector<std::string>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(fs::path(f).filename().string());
    return out;
}

// The session count comes from the caller, not from the header, so a partial merge is titled with
// the sessions it really has. Minutes print with %g: 30.0 shows as 30, 2.5 as 2.5.
std::string title_of(const nlohmann::ordered_json& h, long sessions) {
    std::string docs;
    for (const auto& d : h["docs"]) docs += (docs.empty() ? "" : " ") + d.get<std::string>();
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%g", h["minutes"].get<double>());
    return "adcfg simulate: " + std::to_string(sessions) + " sessions of " + minutes +
           " min, profile " + h["ad_profile"].get<std::string>() + ", seed " +
           std::to_string(h["seed"].get<std::uint32_t>()) + ", documents " + docs;
}

// What a forced run ran over, first thing in its table.
std::string forced_note(const nlohmann::ordered_json& h) {
    if (!h.contains("forced")) return "";
    std::string out = "FORCED (--force): the documents do not pass adcfg lint:\n";
    for (const auto& line : h["forced"]) out += "  " + line.get<std::string>() + "\n";
    return out;
}

// A header without the key counts as 3 sessions a day.
double sessions_per_day_of(const nlohmann::ordered_json& h) {
    return h.value("sessions_per_day", 3.0);
}

// The report's page, opened before the sessions are played so a path it cannot write is an
// error at once, not after the run.
std::unique_ptr<HtmlReport> open_report(const std::string& file) {
    // Null means no page was asked for; print tests the pointer before it writes.
    if (file.empty()) return nullptr;
    const std::string assets = app::find_assets_dir();
    if (assets.empty()) throw std::runtime_error("cannot find the game's assets (set BUSGAME_ASSETS)");
    return std::make_unique<HtmlReport>(file, assets);
}

// Shared ending of a single run and a merge. The page and the JSON come from the same document, so
// their numbers agree. With json set the table is left out; with a report alone the page is
// written and the table still follows.
int print(const nlohmann::ordered_json& header, const RunFold& run, bool json,
          HtmlReport* report, std::ostream& out) {
    const Figures a = run.totals_a();
    // Both sides are added together before the rows are made, so that table_rows also sees a
    // figure that only b has.
    Figures all = a;
    if (run.compared()) add_figures(all, run.totals_b());
    const std::vector<Row> rows = table_rows(all, sessions_per_day_of(header));
    const long n = run.sessions();
    if (json || report) {
        nlohmann::ordered_json doc = {{"run", header}, {"sessions_run", n}};
        if (run.compared()) {
            doc.update(compare_json(rows, run));
            // Set after the update, which brings in the a and b objects; in the other order they
            // would be replaced and the histograms lost.
            doc["a"]["first_ad_histogram"] = first_ad_histogram(a);
            doc["b"]["first_ad_histogram"] = first_ad_histogram(run.totals_b());
        } else {
            doc["figures"] = rows_json(rows, a);
            doc["figures"]["first_ad_histogram"] = first_ad_histogram(a);
        }
        if (report) report->write(doc);
        if (json) {
            out << doc.dump(2) << '\n';
            return 0;
        }
    }
    const std::string title = forced_note(header) + title_of(header, n);
    if (!run.compared()) {
        out << render_table(title, rows, a);
        return 0;
    }
    auto joined = [](const nlohmann::ordered_json& names) {
        std::string out;
        for (const auto& d : names) out += (out.empty() ? "" : " ") + d.get<std::string>();
        return out;
    };
    const std::string a_name = joined(header["docs"]), b_name = joined(header["compare"]);
    out << render_compare(title + " against " + b_name, a_name, b_name, rows, run);
    return 0;
}

// The lint's lines of every document it rejects, each document read as the run reads it.
std::vector<std::string> lint_problems(const SimulateOptions& o) {
    std::vector<std::string> out;
    for (const auto* docs : {&o.docs, &o.compare})
        for (std::size_t i = 0; i < docs->size(); ++i) {
            // The place in the list decides the kind: the first document of each side is linted as
            // full, later ones as account.
            LintOptions lint{(*docs)[i], i == 0 ? "full" : "account", o.plain, o.secret};
            std::ostringstream text;
            // Warnings alone leave the result at 0 and are dropped here. Once a document has a
            // problem, its whole output is kept, warnings and summary line included.
            if (run_lint(lint, text) == 0) continue;
            std::istringstream lines(text.str());
            for (std::string line; std::getline(lines, line);) out.push_back(line);
        }
    return out;
}

}  // namespace

int run_simulate(const SimulateOptions& o, std::ostream& out) {
    if (o.sessions < 1) throw std::runtime_error("--sessions must be at least 1");
    // The negated comparison also refuses NaN, for which minutes > 0 is false; a plain minutes <=
    // 0 would let it through. The sessions_per_day check works the same way.
    if (!(o.minutes > 0) || o.minutes > 24 * 60)
        throw std::runtime_error("--minutes must be above 0 and at most a day");
    // Shards are numbered from 1. A shard_count of 0 means the run is not split, and shard_index
    // is then ignored.
    if (o.shard_count > 0 && (o.shard_index < 1 || o.shard_index > o.shard_count))
        throw std::runtime_error("--shard must be I/N with 1 <= I <= N");
    if (!(o.sessions_per_day > 0) || o.sessions_per_day > 1000)
        throw std::runtime_error("--sessions-per-day must be above 0 and at most 1000");
    if (o.shard_count > 0 && !o.html.empty())
        throw std::runtime_error("--html draws a whole run: give it to simulate merge of the shards");
    const platform::BuildSettings settings = resolve_settings(o.secret, true);
    // Each document once, as the sessions are served it; one that is no document at all is
    // said so before the lint reads it.
    std::vector<std::string> doc_digests, compare_digests;
    auto a_documents =
        served_documents(o.docs, o.plain, settings.config_passphrase, &doc_digests);
    std::map<std::string, std::string> b_documents;
    if (!o.compare.empty())
        b_documents =
            served_documents(o.compare, o.plain, settings.config_passphrase, &compare_digests);
    const std::vector<std::string> problems = lint_problems(o);
    if (!problems.empty() && !o.force) {
        std::string text = "the documents do not pass adcfg lint (--force runs them anyway):";
        for (const std::string& p : problems) text += "\n  " + p;
        throw std::runtime_error(text);
    }
    const std::string assets = app::find_assets_dir();
    if (assets.empty())
        throw std::runtime_error("cannot find the game's assets (set BUSGAME_ASSETS)");
    std::string profile_digest;
    SessionPlan plan =
        base_plan(settings, assets, o.ad_profile, o.date, o.mix, o.minutes, profile_digest);
    if (!o.events_dir.empty()) {
        std::error_code ec;
        // The error code is tested, not the return value, which is also false when the folder
        // already exists.
        fs::create_directories(o.events_dir, ec);
        if (ec) throw std::runtime_error("cannot make the folder " + o.events_dir);
        plan.events_dir = o.events_dir;
    }
    const auto report = open_report(o.html);
    RunScratch scratch;
    // Every input is read here, once: the sessions read only the run's own copy.
    const RunInputs inputs(assets, (fs::path(scratch.path()) / "assets").string());
    plan.assets_dir = inputs.assets_dir();
    plan.scratch_dir = (fs::path(scratch.path()) / "sessions").string();
    const std::string server = (fs::path(plan.assets_dir) / "server").string();
    // The documents are moved in, so a_documents must not be read after this line.
    ServedFiles a_files(server, plan.assets_dir, std::move(a_documents));
    std::unique_ptr<ServedFiles> b_files;
    if (!o.compare.empty())
        b_files = std::make_unique<ServedFiles>(server, plan.assets_dir, std::move(b_documents));

    std::vector<long> indices;
    // Deals the indices out in turn, so the shards together cover each session once. Shard 2/3 of
    // 10 sessions takes 1, 4 and 7. With more shards than sessions some shards are empty.
    for (long i = 0; i < o.sessions; ++i)
        if (o.shard_count == 0 || i % o.shard_count == o.shard_index - 1) indices.push_back(i);
    const std::string shard =
        o.shard_count > 0 ? std::to_string(o.shard_index) + "/" + std::to_string(o.shard_count)
                          : "";
    // Holds the session count of the whole run even for a shard, because run_merge compares its
    // own total with it.
    auto header = run_header(o.sessions, o.minutes, plan.profile.name, o.seed, names_of(o.docs),
                             names_of(o.compare), o.date, shard);
    header["sessions_per_day"] = o.sessions_per_day;
    if (o.mix.fatigue > 0) header["fatigue"] = o.mix.fatigue;
    // Stored in the header so that a merge of forced shards can print the note too.
    if (!problems.empty()) header["forced"] = problems;
    header["inputs"] = {{"docs", doc_digests},
                        {"compare", compare_digests},
                        {"ad_profile", profile_digest},
                        {"settings", settings_digest(settings)},
                        {"assets", inputs.digests()}};

    const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency());
    const int workers = worker_count(indices.size(), jobs);
    const SessionJob job = [&](long index) {
        SessionRecord r;
        r.index = index;
        // Seeded from the index in the whole run, not the place within the shard, so a session
        // plays with the same seed however the run is split. Both sides get this seed, which is
        // what lets the comparison pair them.
        r.seed = session_seed(o.seed, index);
        SessionPlan session = plan;
        // Position of the session in indices: for shard 2/3, sessions 1, 4 and 7 have places 0, 1
        // and 2. Using the index itself would pick other sessions as slow in a shard.
        const long place = o.shard_count > 0 ? index / o.shard_count : index;
        // slow_worker counts from 1: with 4 workers and slow_worker 2, places 1, 5 and 9 are
        // slowed. The sleep is set on this session's copy of the plan, so the others keep theirs.
        if (o.slow_worker > 0 && place % workers == o.slow_worker - 1)
            session.frame_sleep_ms = o.slow_ms;
        r.a = run_session(session, a_files, index, r.seed, "a");
        if (b_files) r.b = run_session(session, *b_files, index, r.seed, "b");
        return r;
    };
    Progress progress(static_cast<long>(indices.size()), o.progress || ::isatty(2));
    // A shard's output starts with the header on one line, followed by one line per record; the
    // fold below then stays empty.
    if (!shard.empty()) out << header.dump() << '\n';
    RunFold fold(!o.compare.empty());
    long done = 0;
    run_in_workers(
        indices, jobs, job,
        [&](SessionRecord&& r) {
            // The workers' records came through the same JSON lines a merge reads, so a
            // single run and a merge of shards add up exactly the same numbers.
            if (!shard.empty())
                out << record_line(r) << '\n';
            else
                fold.take(r);
            progress.update(++done);
        },
        o.memory_every);
    progress.finish();
    if (!shard.empty()) return 0;
    // This run was not split, so the key is removed before the header reaches the JSON and the
    // page.
    header.erase("shard");
    return print(header, fold, o.json, report.get(), out);
}

int run_merge(const std::vector<std::string>& files, bool json, const std::string& html,
              std::ostream& out) {
    const auto report = open_report(html);
    std::unique_ptr<RunFold> fold;
    // The header callback has to run before the first record, because it creates the fold that the
    // record callback dereferences. A non-empty compare list makes it a two-sided fold.
    const nlohmann::ordered_json header = read_shards(
        files,
        [&fold](const nlohmann::ordered_json& h) {
            fold = std::make_unique<RunFold>(!h["compare"].empty());
        },
        [&fold](SessionRecord&& r) { fold->take(r); });
    // Still null when no header was handed over, so there is nothing to print.
    if (!fold) throw std::runtime_error("merge needs the shard files");
    const long expected = header.value("sessions", 0L);
    // A shortfall is reported but does not fail the merge: shards 1/3 and 3/3 of 10 sessions give
    // 7 of 10 and still print. The message goes to stderr, which keeps the JSON on out parseable.
    if (fold->sessions() != expected)
        std::fprintf(stderr, "adcfg simulate merge: %ld of the run's %ld sessions are here\n",
                     fold->sessions(), expected);
    return print(header, *fold, json, report.get(), out);
}

}  // namespace adcfg
