#pragma once
// The temporary files LocalFiles writes beside a target before renaming them over it, and the
// sweep that removes what a killed writer left behind. A temporary is named
// ".<target name>.tmp-<pid of the writer>"; the sweep removes only regular files of exactly
// that pattern, only inside the folder it is given (symlinks are neither followed nor removed),
// and never one whose writer is still running.
#include <filesystem>
#include <optional>
#include <string>

namespace host {

/// This process's pid, for naming its temporaries: read once and again only in a child after fork.
long writer_pid();

/// Where the writer of process `pid` puts the new bytes of `target` before the rename.
std::filesystem::path writer_temp_path(const std::filesystem::path& target, long pid);

/// The writer's pid if `file_name` (a name, not a path) is one of its temporaries.
std::optional<long> writer_temp_pid(const std::string& file_name);

/// Removes the temporaries of writers no longer running from `data_folder` and every folder
/// below it; returns how many were removed.
int remove_leftover_temp_files(const std::filesystem::path& data_folder);

}  // namespace host
