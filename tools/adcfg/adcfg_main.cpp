// adcfg: the maker's tool for the ad configuration documents.
//   encrypt / decrypt   standard input to standard output
//   dump FILE...        read documents as a run does, print the record as JSON
//   lint FILE           list every problem of a document before it ships
//   serve DIR           serve a folder over HTTP on 127.0.0.1
// Errors go to stderr as one line; the exit status is then 1.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/adcfg/cipher_commands.h"
#include "tools/adcfg/dump_command.h"
#include "tools/adcfg/lint_command.h"
#include "tools/adcfg/serve_command.h"

namespace {

void add_secret_options(CLI::App& command, adcfg::SecretSource& secret) {
    command.add_option(
        "--passphrase-file", secret.passphrase_file,
        "File holding the pass phrase (else $ADCFG_PASSPHRASE, else the settings file)");
    command.add_option("--settings", secret.settings_file,
                       "Build settings file (default: the shipped assets' settings.json)");
}

std::vector<std::string> split_list(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App tool{"adcfg: encipher, decipher, dump, lint and serve ad configuration documents"};
    tool.require_subcommand(1);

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
    dump->add_option("files", dump_options.files, "Documents: the local one, then each remote one")
        ->required();
    dump->add_flag("--plain", dump_options.plain, "The files are plain XML, not enciphered");
    dump->add_option("--platform", dump_options.platform, "Platform the simulated phone reports")
        ->check(CLI::IsMember({"android", "desktop"}));
    dump->add_option("--installed", installed,
                     "Packages installed on the simulated phone, comma-separated");
    dump->add_option("--seed", dump_options.seed, "Seed of the SDK's random draws");
    add_secret_options(*dump, dump_options.secret);

    adcfg::LintOptions lint_options;
    CLI::App* lint =
        tool.add_subcommand("lint", "Report every problem of a document, one line each");
    lint->add_option("file", lint_options.file, "The document")->required();
    lint->add_option("--kind", lint_options.kind,
                     "Document kind (default: inferred from its attributes)")
        ->check(CLI::IsMember({"local", "account", "full"}));
    lint->add_flag("--plain", lint_options.plain, "The file is plain XML, not enciphered");
    add_secret_options(*lint, lint_options.secret);

    adcfg::ServeOptions serve_options;
    CLI::App* serve =
        tool.add_subcommand("serve", "Serve a folder over HTTP on 127.0.0.1 until stopped");
    serve->add_option("dir", serve_options.root, "Folder to serve")
        ->required()
        ->check(CLI::ExistingDirectory);
    serve->add_option("--port", serve_options.port, "Port (0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    serve->add_flag("--site-info-for-missing", serve_options.site_info_for_missing,
                    "Answer missing files with a \"site-info\" placeholder page instead of 404");

    try {
        tool.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a "parse error" with status 0; every real one ends with 1.
        return tool.exit(e) == 0 ? 0 : 1;
    }

    try {
        if (*encrypt) return adcfg::run_encrypt(encrypt_secret, std::cin, std::cout);
        if (*decrypt) return adcfg::run_decrypt(decrypt_secret, std::cin, std::cout);
        if (*dump) {
            dump_options.installed = split_list(installed);
            return adcfg::run_dump(dump_options, std::cout);
        }
        if (*lint) return adcfg::run_lint(lint_options, std::cout);
        if (*serve) return adcfg::run_serve(serve_options);
    } catch (const std::exception& e) {
        std::cerr << "adcfg: " << e.what() << '\n';
        return 1;
    }
    return 1;
}
