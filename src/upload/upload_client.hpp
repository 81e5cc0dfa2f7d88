#pragma once
// The one HTTP client of uploads, made on first use and kept for the life of the process. It keeps
// and sends no cookies and asks for no compressed answers: the request carries only its form, the
// caller's headers and "Accept: */*".
#include <memory>

#include "shell/core/http_client.hpp"

namespace quilvane {

shell::HttpClient& upload_client();

// Sends `request` and reads the whole answer: "upload request failed: <cause>" when no response
// arrives, "read upload response: <cause>" when its body breaks off.
shell::Result<shell::HttpResponse> send_upload(shell::HttpClient& client, shell::HttpRequest request);

}  // namespace quilvane
