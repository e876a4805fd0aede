#pragma once

// How a curl command asks for its request to be sent, as the tab's request settings.

#include <string>
#include <vector>

#include "curl_command/curl_options.h"
#include "records/request_settings.h"

namespace quorvel {

struct ImportMessages {
    std::vector<std::string> notes;
    std::vector<std::string> not_imported;
};

// Applies the options in command order over `settings` (the later of two alike wins). A
// missing -L keeps redirects followed, as Send does; a timeout is taken in whole seconds,
// rounded up and at most a day, with a note when it changed; an option the settings cannot
// hold (a --cert-type the file name does not give, --noproxy without -x other than "*") is
// listed as not imported. Cannot fail.
void read_setting_options(const std::vector<SettingText>& options, RequestSettings& settings,
                          ImportMessages& messages);

}  // namespace quorvel
