#pragma once
// The one HTTP client of uploads, made on first use and kept for the life of the process; apart
// from the client of the HTTP plugin, it shares no cookie jar with the pages.
#include <memory>

#include "shell/core/http_client.hpp"

namespace quilvane {

shell::HttpClient& upload_client();

// Sends `request` and reads the whole answer: "upload request failed: <cause>" when no response
// arrives, "read upload response: <cause>" when its body breaks off.
shell::Result<shell::HttpResponse> send_upload(shell::HttpClient& client, shell::HttpRequest request);

}  // namespace quilvane
