// adcfg: the maker's tool for the ad configuration documents.
//   encrypt / decrypt   standard input to standard output
//   dump FILE...        read documents as a run does, print the record as JSON
//   lint FILE           list every problem of a document before it ships
//   serve DIR           serve a folder over HTTP on 127.0.0.1
//   simulate DOCS...    play many headless sessions over documents, print their ad figures
//   tune DOCS...        search the documents near one for the best within the player's limits
// Errors go to stderr as one line; the exit status is then 1.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tools/adcfg/cipher_commands.h"
#include "tools/adcfg/dump_command.h"
#include "tools/adcfg/lint_command.h"
#include "tools/adcfg/serve_command.h"
#include "tools/adcfg/simulate_command.h"
#include "tools/adcfg/tune_command.h"

namespace {

// CLI11 keeps references to the two fields and writes them during the parse, so `secret` must
// outlive tool.parse; main passes locals of its own. Neither option is required here: an empty
// field leaves the choice to the later sources named in the help text.
void add_secret_options(CLI::App& command, adcfg::SecretSource& secret) {
    command.add_option(
        "--passphrase-file", secret.passphrase_file,
        "File holding the pass phrase (else $ADCFG_PASSPHRASE, else the settings file)");
    command.add_option("--settings", secret.settings_file,
                       "Build settings file (default: the shipped assets' settings.json)");
}

// Splits at commas and drops empty items, so "a,,b," gives {"a", "b"} and an empty text gives an
// empty list. Spaces are kept as part of an item: "a, b" yields "a" and " b".
std::vector<std::string> split_list(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

// "I/N" of --shard into `index` and `count`, 1 <= I <= N.
void parse_shard(const std::string& text, int& index, int& count) {
    // Stays 0 when nothing is extracted, so it can never pass for the separator by chance.
    char slash = 0;
    std::istringstream in(text);
    // The extractions run in order and stop at the first failure, overflow included. The eof test
    // then demands that the second number ended the text: "2/4" passes, while "2/4x" and "2/4 "
    // leave characters behind and are refused, as are "0/4" and "5/4". Both outputs may already be
    // written when this throws, so a caller must not use them after the exception.
    if (!(in >> index >> slash >> count) || slash != '/' || !in.eof() || count < 1 || index < 1 ||
        index > count)
        throw std::runtime_error("--shard must be I/N with 1 <= I <= N, not " + text);
}

}  // namespace

// Works in three steps: declare every subcommand with its option struct, parse, then run the one
// command chosen. The structs are locals of main because CLI11 writes into them by reference
// during the parse; moving one into an inner scope would leave its options dangling. The status is
// that of the command run, or 1 after an error.
int main(int argc, char** argv) {
    CLI::App tool{"adcfg: encipher, decipher, dump, lint and serve ad configuration documents"};
    // Exactly one subcommand must be given, so the dispatch below can test them one after another.
    // The nested merge counts for simulate, not for the tool itself.
    tool.require_subcommand(1);

    // Each command that needs the pass phrase has a SecretSource of its own, so an option given to
    // one command cannot land in the settings of another.
    adcfg::SecretSource encrypt_secret;
    CLI::App* encrypt =
        tool.add_subcommand("encrypt", "Encipher standard input to standard output");
    add_secret_options(*encrypt, encrypt_secret);

    adcfg::SecretSource decrypt_secret;
    CLI::App* decrypt =
        tool.add_subcommand("decrypt", "Decipher standard input to standard output");
    add_secret_options(*decrypt, decrypt_secret);

    adcfg::DumpOptions dump_options;
    std::string installed;
    CLI::App* dump = tool.add_subcommand("dump",
                                         "Read documents as a run does (local first, then remote "
                                         "ones) and print the record as JSON");
    // The order given is kept and matters: run_dump hands the first file to the local parse and
    // each later one to the path of a fetched document.
    dump->add_option("files", dump_options.files, "Documents: the local one, then each remote one")
        ->required();
    // Besides skipping the decipher step, this tells run_dump to resolve the settings without
    // demanding a pass phrase.
    dump->add_flag("--plain", dump_options.plain, "The files are plain XML, not enciphered");
    // run_dump takes every text other than "desktop" for Android, so without this check a misspelt
    // platform would quietly run as a phone.
    dump->add_option("--platform", dump_options.platform, "Platform the simulated phone reports")
        ->check(CLI::IsMember({"android", "desktop"}));
    // Taken as one text and split after the parse, because the field in dump_options is a list.
    dump->add_option("--installed", installed,
                     "Packages installed on the simulated phone, comma-separated");
    dump->add_option("--seed", dump_options.seed, "Seed of the SDK's random draws");
    add_secret_options(*dump, dump_options.secret);

    adcfg::LintOptions lint_options;
    CLI::App* lint =
        tool.add_subcommand("lint", "Report every problem of a document, one line each");
    lint->add_option("file", lint_options.file, "The document")->required();
    // Left empty when not given, which is what makes run_lint infer the kind. The names accepted
    // here must stay the ones kind_from_option in lint_command.cpp knows.
    lint->add_option("--kind", lint_options.kind,
                     "Document kind (default: inferred from its attributes)")
        ->check(CLI::IsMember({"local", "account", "full"}));
    lint->add_flag("--plain", lint_options.plain, "The file is plain XML, not enciphered");
    add_secret_options(*lint, lint_options.secret);

    adcfg::ServeOptions serve_options;
    CLI::App* serve =
        tool.add_subcommand("serve", "Serve a folder over HTTP on 127.0.0.1 until stopped");
    // The folder is checked while parsing, so a wrong path ends as a usage error before run_serve
    // is entered.
    serve->add_option("dir", serve_options.root, "Folder to serve")
        ->required()
        ->check(CLI::ExistingDirectory);
    serve->add_option("--port", serve_options.port, "Port (0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    serve->add_flag("--site-info-for-missing", serve_options.site_info_for_missing,
                    "Answer missing files with a \"site-info\" placeholder page instead of 404");

    adcfg::SimulateOptions sim;
    // Holds the raw I/N text; parse_shard turns it into sim's two numbers after the parse, so a
    // bad value is reported as an ordinary error and not by CLI11.
    std::string shard;
    CLI::App* simulate = tool.add_subcommand(
        "simulate",
        "Play many whole sessions of the game headless over documents, on the real mediation and "
        "the simulated networks, and print per placement and per network what they asked for, "
        "showed and earned");
    simulate->footer(
        "DOCS are the online-game document and, optionally, the account document, enciphered as "
        "shipped (or plain XML with --plain). Each session serves them in memory where the "
        "shipped local document fetches them (config/BusSim_full.xml and "
        "config/BusSim_account.xml of assets/server/, whose other files are served as they "
        "are); a document not given is served as shipped. Each session is a new player: "
        "consent, the start-up over the documents, then the player model for --minutes; the "
        "figures are counted from each session's event log. With --compare the same sessions "
        "(the same seeds) run over the other documents too; each change has its 95% interval "
        "from the per-session differences and is marked with * when the interval leaves 0. "
        "Documents adcfg lint rejects are refused unless --force. See tools/adcfg/README.md.");
    // Not marked required, since "simulate merge FILES" has no documents and would then fail to
    // parse. The dispatch tests for an empty list instead, once it knows merge was not asked for.
    simulate->add_option("docs", sim.docs, "The online-game document [and the account document]")
        ->expected(1, 2);
    simulate->add_option("--sessions", sim.sessions, "Sessions to play (default 100)")
        ->check(CLI::Range(1L, 100000000L));
    simulate->add_option("--minutes", sim.minutes, "Minutes of each session (default 5)")
        ->check(CLI::Range(0.01, 1440.0));
    simulate->add_option("--ad-profile", sim.ad_profile,
                         "The simulated networks' profile: default, all-fill, no-fill or a file");
    simulate->add_option("--seed", sim.seed, "Seed the sessions' own seeds are derived from");
    simulate->add_flag("--json", sim.json, "Print the figures as JSON");
    simulate->add_option("--html", sim.html,
                         "Also write the figures as one self-contained page of charts to FILE");
    simulate->add_option("--jobs", sim.jobs, "Worker processes (default: one per core)")
        ->check(CLI::Range(1, 1024));
    // Takes one or two values, like DOCS: the other online-game document and, if wanted, its
    // account document.
    simulate
        ->add_option("--compare", sim.compare,
                     "Other documents to run the same sessions over, side by side")
        ->expected(1, 2);
    // Shards are numbered from 1 and sessions from 0, so 2/4 plays sessions 1, 5, 9 and so on. The
    // N shards together cover each session once.
    simulate->add_option("--shard", shard,
                         "Run only shard I of N (sessions I-1, I-1+N, ...) and print JSON lines");
    simulate->add_flag("--plain", sim.plain, "The documents are plain XML, not enciphered");
    simulate->add_option("--date", sim.date, "The phones' date, YYYY-MM-DD (default 2026-03-02)");
    simulate->add_option("--events", sim.events_dir,
                         "Write each session's event log into this folder");
    simulate->add_flag("--progress", sim.progress,
                       "Draw the progress bar even when standard error is no terminal");
    simulate
        ->add_option("--memory-every", sim.memory_every,
                     "Each worker prints its resident memory every K sessions on stderr")
        ->check(CLI::Range(1L, 100000000L));
    simulate->add_flag("--force", sim.force,
                       "Run documents adcfg lint rejects (the table says so at its top)");
    simulate
        ->add_option("--sessions-per-day", sim.sessions_per_day,
                     "Sessions a daily user plays, for revenue per user-day (default 3)")
        ->check(CLI::Range(0.01, 1000.0));
    // Three cases. Without the option, mix.fatigue keeps its initial value. With a bare --fatigue,
    // expected(0, 1) allows the missing value and CLI11 reads the default string in its place.
    // With --fatigue 0.1, that rate is used, so the third full-screen ad has a chance of 0.3.
    // default_str does not write the field by itself, so the feature stays off until asked for.
    simulate
        ->add_option("--fatigue", sim.mix.fatigue,
                     "Ad fatigue: after its k-th full-screen ad a player leaves with chance "
                     "k*RATE (RATE 0.04 when not given; off by default)")
        ->expected(0, 1)
        ->default_str(std::to_string(adcfg::kDefaultFatigue))
        ->check(CLI::Range(0.0, 1.0));
    std::string slow;
    // Exact replay's test: one worker as slow as a loaded machine makes it.
    simulate->add_option("--slow-worker", slow, "W:MS: worker W sleeps MS ms before each frame")
        ->group("");
    // One option per share or chance of the player model, all bounded to 0..1. The first entry
    // spells out std::tuple to fix the element type the bare braces after it take. The options
    // bind to *field, a member of sim.mix, and not to the loop's own copies, which end with each
    // round.
    for (auto [flag, field, help] :
         {std::tuple{"--refuse-consent", &sim.mix.refuse_consent,
                     "Share of players who withdraw consent at the first menu (0.3)"},
          {"--lose", &sim.mix.lose, "Chance a mission is lost, the timer running out (0.25)"},
          {"--pause", &sim.mix.pause, "Chance a mission is paused once, 3-12 s (0.3)"},
          {"--menu-after-mission", &sim.mix.menu_after_mission,
           "Chance of going back to the menu after a result (0.35)"},
          {"--shop-video", &sim.mix.shop_video,
           "Chance per menu visit of watching a coin-shop video (0.3)"},
          {"--exit", &sim.mix.exit,
           "Share of sessions ended through the menu's exit dialog, not closed (0.6)"}})
        simulate->add_option(flag, *field, help)->check(CLI::Range(0.0, 1.0));
    add_secret_options(*simulate, sim.secret);
    // merge has variables of its own and reads nothing from sim: a --json written before the word
    // merge sets sim.json and has no effect on the merged table.
    std::vector<std::string> merge_files;
    bool merge_json = false;
    // Nested under simulate but optional there, so both "simulate DOCS" and "simulate merge FILES"
    // parse. When merge is given, simulate counts as given too, which the dispatch has to allow
    // for.
    CLI::App* merge = simulate->add_subcommand(
        "merge", "Add the JSON lines of shards (--shard I/N) into one table");
    merge->add_option("files", merge_files, "Shard files")->required();
    merge->add_flag("--json", merge_json, "Print the figures as JSON");
    std::string merge_html;
    merge->add_option("--html", merge_html,
                      "Also write the figures as one self-contained page of charts to FILE");

    adcfg::TuneOptions tune_options;
    std::string tune_shard;
    CLI::App* tune = tool.add_subcommand(
        "tune",
        "Search the documents one change at a time from the given one, over paired sessions, for "
        "the best by the objective that keeps every limit; confirm it on fresh seeds and write it");
    tune->footer(
        "The knobs are the document's flags, network orders and ad delay, as the attribute table "
        "reads them in a full document. Each round plays the incumbent and every lint-clean "
        "document one change away on the same seeds, halving the field as the sessions double; "
        "the best is taken when its paired gain's 95% interval leaves 0. The result is confirmed "
        "on fresh seeds: that is the table printed, and the document is written only when the "
        "confirmation bears it out. Limits: NAME<=VALUE, NAME>=VALUE or NAME=VALUE, VALUE a "
        "number or start (no worse than the start document); names fullscreen_per_minute, "
        "session_minutes, personalised_share, left_by_fatigue, back_to_back, at_mission_start, "
        "while_mission_runs, before_first_press, not_closable (audit counts per session). "
        "Without --limit: every one of fullscreen_per_minute, back_to_back, session_minutes and "
        "personalised_share no worse than start. See tools/adcfg/README.md.");
    // Can be marked required, unlike simulate's documents, because tune has no nested command that
    // does without them.
    tune->add_option("docs", tune_options.docs,
                     "The online-game document [and the account document]")
        ->expected(1, 2)
        ->required();
    tune->add_option("--objective", tune_options.objective,
                     "revenue (per session) or revenue-per-user-day (default revenue)")
        ->check(CLI::IsMember({"revenue", "revenue-per-user-day"}));
    tune->add_option("--limit", tune_options.limits, "NAME<=VALUE, NAME>=VALUE or NAME=VALUE");
    // The delimiter makes "a,b" two entries during the parse, so this list needs no split_list
    // afterwards.
    tune->add_option("--knobs", tune_options.knobs,
                     "Only these attributes (comma-separated); default: every knob")
        ->delimiter(',');
    tune->add_option("--budget", tune_options.budget,
                     "Sessions the search may play (default 20000)")
        ->check(CLI::Range(1L, 1000000000L));
    // Starts at 2, as do --most-sessions and --confirm: the 95% interval is drawn from the spread
    // of per-session differences, and a single session has no spread.
    tune->add_option("--first-sessions", tune_options.first_sessions,
                     "Sessions of each round's first rung (default 16)")
        ->check(CLI::Range(2L, 1000000L));
    tune->add_option("--most-sessions", tune_options.most_sessions,
                     "Sessions a candidate plays at most in a round (default 512)")
        ->check(CLI::Range(2L, 100000000L));
    tune->add_option("--confirm", tune_options.confirm,
                     "Fresh sessions the best document is confirmed on (default 500)")
        ->check(CLI::Range(2L, 100000000L));
    tune->add_option("--minutes", tune_options.minutes, "Minutes of each session (default 5)")
        ->check(CLI::Range(0.01, 1440.0));
    tune->add_option("--ad-profile", tune_options.ad_profile,
                     "The simulated networks' profile: default, all-fill, no-fill or a file");
    tune->add_option("--seed", tune_options.seed, "Seed the sessions' own seeds are derived from");
    tune->add_option("--date", tune_options.date, "The phones' date (default 2026-03-02)");
    tune->add_option("--sessions-per-day", tune_options.sessions_per_day,
                     "Sessions a daily user plays (default 3)")
        ->check(CLI::Range(0.01, 1000.0));
    // Needs a value, unlike simulate's option of the same name, and works the other way round:
    // fatigue is on unless 0 is given.
    tune->add_option("--fatigue", tune_options.mix.fatigue,
                     "Ad fatigue rate (default 0.04; 0 turns it off)")
        ->check(CLI::Range(0.0, 1.0));
    tune->add_option("--jobs", tune_options.jobs, "Worker processes (default: one per core)")
        ->check(CLI::Range(1, 1024));
    // Same form as simulate's --shard, but it shares out the next batch of the search that the
    // trace file still lacks, not a fixed run.
    tune->add_option("--shard", tune_shard,
                     "I/N: play every N-th session of the next batch the trace lacks, print its "
                     "trace lines and stop");
    tune->add_option("--trace", tune_options.trace,
                     "Trace file: sessions in it are not played again, new ones are added");
    tune->add_option("--out", tune_options.out,
                     "Where the best document goes (default FULL's name with _tuned)");
    tune->add_option("--html", tune_options.html, "Write the search as a picture to this page");
    tune->add_flag("--json", tune_options.json, "Print the outcome and the search trace as JSON");
    tune->add_flag("--plain", tune_options.plain,
                   "The documents are plain XML; the best one is written plain too");
    add_secret_options(*tune, tune_options.secret);

    // Parsing has a try of its own because CLI11's errors must go through tool.exit, which prints
    // the help or the usage message and gives the matching status. The various CLI11 codes are
    // then folded into 1.
    try {
        tool.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a "parse error" with status 0; every real one ends with 1.
        return tool.exit(e) == 0 ? 0 : 1;
    }

    // A subcommand converts to true when it was given on the command line. Everything a command
    // throws is caught below, so a command can report a failure just by throwing.
    try {
        if (*encrypt) return adcfg::run_encrypt(encrypt_secret, std::cin, std::cout);
        if (*decrypt) return adcfg::run_decrypt(decrypt_secret, std::cin, std::cout);
        if (*dump) {
            dump_options.installed = split_list(installed);
            return adcfg::run_dump(dump_options, std::cout);
        }
        if (*lint) return adcfg::run_lint(lint_options, std::cout);
        if (*serve) return adcfg::run_serve(serve_options);
        // Must come before the test of simulate: with "simulate merge" both are true, and simulate
        // would otherwise complain about missing documents.
        if (*merge) return adcfg::run_merge(merge_files, merge_json, merge_html, std::cout);
        if (*tune) {
            // Without --shard the index and count keep the defaults of TuneOptions, which is how
            // run_tune sees that no shard was asked for.
            if (!tune_shard.empty())
                parse_shard(tune_shard, tune_options.shard_index, tune_options.shard_count);
            return adcfg::run_tune(tune_options, std::cout);
        }
        if (*simulate) {
            // Takes the place of a required DOCS option; merge has already returned by now.
            if (sim.docs.empty()) throw std::runtime_error("simulate needs the documents (DOCS)");
            if (!shard.empty()) parse_shard(shard, sim.shard_index, sim.shard_count);
            if (!slow.empty()) {
                char colon = 0;
                std::istringstream in(slow);
                // Checked as in parse_shard: "2:50" gives worker 2 and 50 ms, "2:50ms" leaves text
                // behind and is refused. Workers count from 1; a delay of 0 is allowed.
                if (!(in >> sim.slow_worker >> colon >> sim.slow_ms) || colon != ':' || !in.eof() ||
                    sim.slow_worker < 1 || sim.slow_ms < 0)
                    throw std::runtime_error("--slow-worker must be W:MS, not " + slow);
            }
            return adcfg::run_simulate(sim, std::cout);
        }
    } catch (const std::exception& e) {
        // Goes to stderr so that standard output, which may be piped on as a document or JSON,
        // carries no error text.
        std::cerr << "adcfg: " << e.what() << '\n';
        return 1;
    }
    // Not reached while each subcommand has its branch above; a new one added without a branch
    // would end here with a failing status.
    return 1;
}
