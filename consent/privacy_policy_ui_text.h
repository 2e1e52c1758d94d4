#pragma once
// Fills the privacy panel's labels with the shipped privacy text. The text is
// deciphered at most once per run; later screens reuse it at once. On the
// first screen it is only loaded while consent has not been given.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/run_state.h"

namespace engine {
class Text;
}

/// The privacy text on the privacy panel's labels, and the panel's banner handling.
class Privacy_PolicyUIText : public engine::Component {
  public:
    /// Labels that show the privacy text.
    std::vector<engine::Text*> privacyUI;
    /// Location of the text file.
    std::string filePath;

    /// The deciphered privacy text, kept for the run.
    static inline std::string result;
    /// The text has been requested in this run.
    static inline bool check = false;

    /// The once-per-run text request, or the kept text onto the labels.
    void before_first_frame() override;
    /// The panel closed: logs "PrivacyEnd" and brings the banner back.
    void PrivacyEnd();
    /// The panel opened: logs "cliked" and hides the banner.
    void OnPrivacyClick();

  private:
    void load_text();
    engine::Routine request_text();
    void show(const std::string& text);
    void fill_labels();

    static inline engine::RunStateReset reset_{[] {
        result.clear();
        check = false;
    }};
};
