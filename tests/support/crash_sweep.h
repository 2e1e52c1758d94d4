#pragma once
// Kills a process at every point where SQLite touches a file, the way a player's phone may die
// in the middle of a claim or a purchase, so a test can check what survives each kill.
//
// Each run is a child process (fork). Before it does anything else the child puts a file
// layer under SQLite that counts the writes, truncates and syncs of every database, journal
// and log file opened after it; once the child calls `arm()`, the n-th of them kills the child
// with SIGKILL just before it happens. The sweep runs n = 1, 2, ... until a child gets through
// without reaching its point, so every crash point of the armed operation is visited once.
//
// A sweep may also cut the power instead (`power_cut_store`): the system then loses what it
// had not yet put on the disk. After the kill each file of that store is put back as its last
// sync left it, and a random choice of the writes, truncations and deletes made since is
// laid over it (each whole, kept or lost on its own, in order), as an unordered writeback may
// leave a disk; the check runs once for each of `power_cut_choices` such choices.
#include <functional>
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace testkit {

struct CrashSweep {
    /// In this process before each child: puts the files back as the operation starts from.
    std::function<void()> reset;
    /// In the child: opens the store (after the counting layer is in place), sets up what it
    /// needs, calls `arm` just before the operation and then runs it. Returning ends the child
    /// with status 0, an exception with status 2.
    std::function<void(const std::function<void()>& arm)> run;
    /// In this process after each child: `point` is the crash point the child was killed at,
    /// 0 when it ran to the end.
    std::function<void(int point)> check;
    /// When set, the kills are power cuts for the store at this path (its log and journal).
    std::string power_cut_store;
    /// How many random choices of lost writes each power cut is checked with.
    int power_cut_choices = 8;
};

/// Sweeps every crash point of `sweep.run`'s armed operation and returns how many there were.
/// A child that ends in any other way, or more than `limit` points, fails the current test.
int sweep_crash_points(const CrashSweep& sweep, int limit = 1000);

/// Replaces the settings store at `path` (and its journal files) with a new one holding
/// `entries`: a sweep's `reset`.
void fresh_store(const std::string& path,
                 const std::vector<platform::SettingsStore::Entry>& entries);

}  // namespace testkit
