/*
 * A depth counter lets only the outermost call begin, commit or drop the transaction.
 */
#include "platform/settings_store.h"

namespace platform {

void SettingsStore::write_together(const std::function<void()>& writes) {
    const bool outermost = together_depth_ == 0;
    if (outermost) begin_writes();
    ++together_depth_;
    try {
        writes();
    } catch (...) {
        --together_depth_;
        if (outermost) drop_writes();
        throw;
    }
    // Lowered before the commit, so a throwing commit_writes still leaves depth 0.
    --together_depth_;
    if (outermost) commit_writes();
}

}  // namespace platform
