#pragma once

namespace quorvel::platform::detail {

// Blocks until every opener started by start_web_opener has ended and its finished handler
// has run. For tests only: the program itself never waits for an opener.
void wait_for_web_openers();

}  // namespace quorvel::platform::detail
