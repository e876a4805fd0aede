#include "ui/main_window_history_host.h"

#include "ui/tab_loading.h"

namespace quorvel {

namespace {

class MainWindowHistoryHost final : public HistoryWindowHost {
  public:
    Status load_entry(const HistoryEntry& entry) override { return load_request_into_tab(entry); }
};

}  // namespace

HistoryWindowHost& main_window_history_host() {
    static MainWindowHistoryHost host;
    return host;
}

}  // namespace quorvel
