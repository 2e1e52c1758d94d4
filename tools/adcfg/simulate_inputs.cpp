/*
 * Copies the asset folders a run reads into its own folder and records a SHA-256 digest for each.
 * The constructor does all the work through the two helpers and throws on the first failure, so a
 * constructed RunInputs has its copy and digests complete.
 */
#include "tools/adcfg/simulate_inputs.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace adcfg {
namespace fs = std::filesystem;

std::string sha256_hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot take a SHA-256");
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, two digits a byte: 0xa7 becomes "a7".
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it comes back as an
    // empty string and not as an error.
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return text.str();
}

RunInputs::RunInputs(const std::string& assets_dir, const std::string& into) : copy_(into) {
    for (const char* folder : {"scenes", "server", "streaming"}) {
        const fs::path from = fs::path(assets_dir) / folder;
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(from, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(it->path());
        if (ec) throw std::runtime_error("cannot read the folder " + from.string());
        // The folder's digest is over its files' names and digests in name order.
        std::sort(files.begin(), files.end());
        std::string listing;
        for (const fs::path& file : files) {
            // One read serves both the copy and the digest, so the digest describes the bytes
            // written even if the source changes meanwhile.
            const std::string bytes = read_whole_file(file.string());
            const fs::path relative = file.lexically_relative(from);
            const fs::path target = fs::path(into) / folder / relative;
            fs::create_directories(target.parent_path(), ec);
            std::ofstream out(target, std::ios::binary);
            out << bytes;
            // Closing flushes the buffer, so a write that fails only then still shows in the check
            // of `out`.
            out.close();
            if (ec || !out) throw std::runtime_error("cannot write " + target.string());
            // The relative name with forward slashes is part of the line, so a renamed or moved
            // file changes the digest while the location of the assets folder does not.
            listing += relative.generic_string() + " " + sha256_hex(bytes) + "\n";
        }
        digests_[folder] = sha256_hex(listing);
    }
}

}  // namespace adcfg
