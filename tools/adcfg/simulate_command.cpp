#include "tools/adcfg/simulate_command.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/asset_paths.h"
#include "tools/adcfg/simulate_compare.h"
#include "tools/adcfg/simulate_histogram.h"
#include "tools/adcfg/simulate_progress.h"
#include "tools/adcfg/simulate_report.h"
#include "tools/adcfg/simulate_session.h"
#include "tools/adcfg/simulate_shard.h"
#include "tools/adcfg/simulate_table.h"
#include "tools/adcfg/simulate_workers.h"

namespace adcfg {
namespace fs = std::filesystem;
namespace {

std::vector<std::string> names_of(const std::vector<std::string>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(fs::path(f).filename().string());
    return out;
}

// A folder of the run's own, removed with it.
struct Scratch {
    std::string path;
    Scratch() {
        std::string pattern = (fs::path(scratch_parent()) / "adcfg-simulate-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        path = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string title_of(const nlohmann::ordered_json& h, long sessions) {
    std::string docs;
    for (const auto& d : h["docs"]) docs += (docs.empty() ? "" : " ") + d.get<std::string>();
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%g", h["minutes"].get<double>());
    return "adcfg simulate: " + std::to_string(sessions) + " sessions of " + minutes +
           " min, profile " + h["ad_profile"].get<std::string>() + ", seed " +
           std::to_string(h["seed"].get<std::uint32_t>()) + ", documents " + docs;
}

// The report's page, opened before the sessions are played so a path it cannot write is an
// error at once, not after the run.
std::unique_ptr<HtmlReport> open_report(const std::string& file) {
    if (file.empty()) return nullptr;
    const std::string assets = app::find_assets_dir();
    if (assets.empty()) throw std::runtime_error("cannot find the game's assets (set BUSGAME_ASSETS)");
    return std::make_unique<HtmlReport>(file, assets);
}

int print(const RunRecords& run, bool json, HtmlReport* report, std::ostream& out) {
    Figures a, b, all;
    std::vector<const Figures*> a_sessions, b_sessions;
    bool compared = !run.header["compare"].empty();
    for (const SessionRecord& s : run.sessions) {
        add_figures(a, s.a);
        a_sessions.push_back(&s.a);
        if (compared) {
            if (!s.b)
                throw std::runtime_error("session " + std::to_string(s.index) +
                                         " has no figures of the compared documents");
            add_figures(b, *s.b);
            b_sessions.push_back(&*s.b);
        }
    }
    all = a;
    add_figures(all, b);
    const std::vector<Row> rows = table_rows(all);
    const long n = static_cast<long>(run.sessions.size());
    if (json || report) {
        nlohmann::ordered_json doc = {{"run", run.header}, {"sessions_run", n}};
        if (compared) {
            doc.update(compare_json(rows, a_sessions, b_sessions, a, b));
            doc["a"]["first_ad_histogram"] = first_ad_histogram(a);
            doc["b"]["first_ad_histogram"] = first_ad_histogram(b);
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
    const std::string title = title_of(run.header, n);
    if (!compared) {
        out << render_table(title, rows, a);
        return 0;
    }
    auto joined = [](const nlohmann::ordered_json& names) {
        std::string out;
        for (const auto& d : names) out += (out.empty() ? "" : " ") + d.get<std::string>();
        return out;
    };
    const std::string a_name = joined(run.header["docs"]), b_name = joined(run.header["compare"]);
    out << render_compare(title + " against " + b_name, a_name, b_name, rows, a_sessions,
                          b_sessions, a, b);
    return 0;
}

}  // namespace

int run_simulate(const SimulateOptions& o, std::ostream& out) {
    if (o.sessions < 1) throw std::runtime_error("--sessions must be at least 1");
    if (!(o.minutes > 0) || o.minutes > 24 * 60)
        throw std::runtime_error("--minutes must be above 0 and at most a day");
    if (o.shard_count > 0 && (o.shard_index < 1 || o.shard_index > o.shard_count))
        throw std::runtime_error("--shard must be I/N with 1 <= I <= N");
    if (o.shard_count > 0 && !o.html.empty())
        throw std::runtime_error("--html draws a whole run: give it to simulate merge of the shards");
    const platform::BuildSettings settings = resolve_settings(o.secret, true);
    SessionPlan plan;
    plan.assets_dir = app::find_assets_dir();
    if (plan.assets_dir.empty())
        throw std::runtime_error("cannot find the game's assets (set BUSGAME_ASSETS)");
    plan.settings = settings;
    plan.profile =
        host::ads::AdProfile::load(o.ad_profile, (fs::path(plan.assets_dir) / "ads").string());
    const auto date = platform::CalendarDate::parse(o.date);
    if (!date) throw std::runtime_error("--date is not a date YYYY-MM-DD: " + o.date);
    plan.date = *date;
    plan.mix = o.mix;
    plan.minutes = o.minutes;
    if (!o.events_dir.empty()) {
        std::error_code ec;
        fs::create_directories(o.events_dir, ec);
        if (ec) throw std::runtime_error("cannot make the folder " + o.events_dir);
        plan.events_dir = o.events_dir;
    }
    const std::string server = (fs::path(plan.assets_dir) / "server").string();
    ServedFiles a_files(server, plan.assets_dir,
                        served_documents(o.docs, o.plain, settings.config_passphrase));
    std::unique_ptr<ServedFiles> b_files;
    if (!o.compare.empty())
        b_files = std::make_unique<ServedFiles>(
            server, plan.assets_dir,
            served_documents(o.compare, o.plain, settings.config_passphrase));

    std::vector<long> indices;
    for (long i = 0; i < o.sessions; ++i)
        if (o.shard_count == 0 || i % o.shard_count == o.shard_index - 1) indices.push_back(i);
    const std::string shard =
        o.shard_count > 0 ? std::to_string(o.shard_index) + "/" + std::to_string(o.shard_count)
                          : "";
    const auto header = run_header(o.sessions, o.minutes, plan.profile.name, o.seed,
                                   names_of(o.docs), names_of(o.compare), o.date, shard);

    const auto report = open_report(o.html);
    Scratch scratch;
    plan.scratch_dir = scratch.path;
    const SessionJob job = [&](long index) {
        SessionRecord r;
        r.index = index;
        r.seed = session_seed(o.seed, index);
        r.a = run_session(plan, a_files, index, r.seed, "a");
        if (b_files) r.b = run_session(plan, *b_files, index, r.seed, "b");
        return r;
    };
    const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency());
    Progress progress(static_cast<long>(indices.size()), o.progress || ::isatty(2));
    RunRecords run;
    run.header = header;
    run.sessions = run_in_workers(
        indices, jobs, job, [&](long done) { progress.update(done); }, o.memory_every);
    progress.finish();

    if (!shard.empty()) {
        out << header.dump() << '\n';
        for (const SessionRecord& r : run.sessions) out << record_line(r) << '\n';
        return 0;
    }
    // The workers' records came through the same JSON lines a merge reads, so a single run
    // and a merge of shards add up exactly the same numbers in the same order.
    return print(run, o.json, report.get(), out);
}

int run_merge(const std::vector<std::string>& files, bool json, const std::string& html,
              std::ostream& out) {
    const auto report = open_report(html);
    RunRecords run = read_shards(files);
    const long expected = run.header.value("sessions", 0L);
    if (static_cast<long>(run.sessions.size()) != expected)
        std::fprintf(stderr, "adcfg simulate merge: %zu of the run's %ld sessions are here\n",
                     run.sessions.size(), expected);
    return print(run, json, report.get(), out);
}

}  // namespace adcfg
