#include "host/local_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "host/local_paths.h"
#include "host/writer_temp_files.h"

namespace fs = std::filesystem;

namespace host {

namespace {

// "file://" paths become plain ones; a file URL naming another host (or a bad escape) is no path.
std::optional<fs::path> to_path(const std::string& path) {
    if (is_file_url(path)) {
        auto decoded = file_url_to_path(path);
        if (!decoded) return std::nullopt;
        return fs::path(*decoded);
    }
    // The system calls would stop at a NUL and act on another path than the one checked.
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    return fs::path(path);
}

fs::path absolute_normal(const fs::path& p) {
    std::error_code ec;
    fs::path out = fs::absolute(p, ec);
    if (ec) out = p;
    // Purely textual: "/a/x/../b" becomes "/a/b" without asking the disk, so ".." is gone before
    // any symlink is resolved.
    out = out.lexically_normal();
    // "/a/b/" normalises to "/a/b/", whose filename is empty; work on "/a/b".
    if (!out.has_filename() && out.has_relative_path()) out = out.parent_path();
    return out;
}

// True when `p` is `root` or below it; both must be absolute and normal.
bool is_within(const fs::path& p, const fs::path& root) {
    // Compared by component, not by characters: against root "/d/save", "/d/save2/x" gives
    // "../save2/x" and is refused, while "/d/save/x" gives "x". The root itself gives "." and
    // counts as within; an empty result means the two cannot be related.
    const fs::path rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// Where `p` resolves to, found with one lstat per component below the resolved data folder
// instead of a readlink for every component from the root; std::nullopt when this short way
// cannot decide (`p` not lexically below `root`, a component that is a symlink or not a
// folder, an lstat error), and the full resolution must run. When it does decide, every
// existing component is a real folder, so the full resolution would give this same path.
std::optional<fs::path> resolve_below(const fs::path& p, const fs::path& root, bool follow_last) {
    const fs::path rel = p.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    if (rel == ".") return root;
    fs::path at = root;
    bool missing = false;
    for (auto it = rel.begin(); it != rel.end(); ++it) {
        at /= *it;
        // Nothing there: the rest is taken as written, as the full resolution does.
        if (missing) continue;
        const bool last = std::next(it) == rel.end();
        if (last && !follow_last) break;
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) return std::nullopt;
            missing = true;
            continue;
        }
        if (S_ISLNK(st.st_mode)) return std::nullopt;
        if (!S_ISDIR(st.st_mode) && !last) return std::nullopt;
    }
    return at;
}

}  // namespace

LocalFiles::LocalFiles(const std::string& streaming_assets, const std::string& persistent_data)
    : assets_(absolute_normal(streaming_assets)), data_(absolute_normal(persistent_data)) {
    std::error_code ec;
    fs::create_directories(data_, ec);
    if (!fs::is_directory(data_)) {
        throw std::runtime_error("persistent data folder " + data_.string() + " cannot be created" +
                                 (ec ? ": " + ec.message() : ""));
    }
    data_resolved_ = fs::canonical(data_, ec);
    if (ec) {
        throw std::runtime_error("persistent data folder " + data_.string() +
                                 " cannot be resolved: " + ec.message());
    }
    // A writer killed between its temporary and the rename leaves the temporary behind.
    remove_leftover_temp_files(data_resolved_);
}

std::string LocalFiles::streaming_assets_path() const {
    return assets_.string();
}

std::string LocalFiles::persistent_data_path() const {
    return data_.string();
}

std::optional<fs::path> LocalFiles::confine(const std::string& path, bool follow_last) const {
    const auto given = to_path(path);
    if (!given) return std::nullopt;
    const fs::path p = absolute_normal(*given);
    // The data folder itself was resolved once; below it a component-by-component lstat finds
    // any symlink the full resolution would follow, and hands that case over to it.
    if (auto below = resolve_below(p, data_resolved_, follow_last)) return below;
    std::error_code ec;
    fs::path resolved;
    if (follow_last || !p.has_relative_path()) {
        resolved = fs::weakly_canonical(p, ec);
    } else {
        resolved = fs::weakly_canonical(p.parent_path(), ec) / p.filename();
    }
    if (ec) return std::nullopt;
    resolved = resolved.lexically_normal();
    if (!is_within(resolved, data_resolved_)) return std::nullopt;
    return resolved;
}

std::optional<std::string> LocalFiles::read(const std::string& path) {
    const auto p = to_path(path);
    if (!p) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*p, ec)) return std::nullopt;
    return read_file_bytes(p->string());
}

bool LocalFiles::write(const std::string& path, const std::string& bytes) {
    const auto target = confine(path, false);
    if (!target || *target == data_resolved_) return false;
    // Written beside the target and renamed over it, so a crash mid-write leaves the old file.
    const fs::path temp = writer_temp_path(*target, writer_pid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, *target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

bool LocalFiles::exists(const std::string& path) {
    const auto p = to_path(path);
    if (!p) return false;
    std::error_code ec;
    // Looks at the entry itself, so a symlink counts as existing even when its target is gone.
    return fs::exists(fs::symlink_status(*p, ec));
}

bool LocalFiles::make_dirs(const std::string& path) {
    const auto target = confine(path, true);
    if (!target) return false;
    std::error_code ec;
    fs::create_directories(*target, ec);
    // create_directories returns false for a folder that was already there, so success is judged
    // by what is at the path now.
    return fs::is_directory(*target, ec);
}

bool LocalFiles::remove(const std::string& path) {
    const auto target = confine(path, false);
    if (!target || *target == data_resolved_) return false;
    std::error_code ec;
    const auto status = fs::symlink_status(*target, ec);
    if (!fs::exists(status)) return false;
    // remove_all never follows symlinks, so a link to a folder elsewhere only loses the link.
    const auto removed = fs::is_directory(status)
                             ? fs::remove_all(*target, ec)
                             : static_cast<std::uintmax_t>(fs::remove(*target, ec));
    return !ec && removed > 0;
}

std::vector<std::string> LocalFiles::list(const std::string& folder) {
    std::vector<std::string> names;
    const auto p = to_path(folder);
    if (!p) return names;
    std::error_code ec;
    // The error-code forms keep a missing or unreadable folder from throwing. An error partway
    // ends the loop, and the names gathered so far are returned.
    for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace host
