#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// One HTTP GET with the limits that an explicit download from the user's machine keeps: a
// connection that gives up, a deadline for the whole exchange, a size limit, and redirects
// only to https (or back to the loopback server that was asked).
namespace lunisol {

struct HttpLimits {
    std::chrono::seconds Connect{10};
    std::chrono::steady_clock::time_point Deadline; // the whole exchange, redirects included
    std::size_t MaxBytes = 1024 * 1024;
    int MaxRedirects = 5;
};

struct HttpAnswer {
    enum class TKind { Ok, NotFound, Failed };
    TKind Kind = TKind::Failed;
    std::string Body;  // Ok: the content
    std::string Error; // Failed: what went wrong, in a few words of the user's language, and
                       // where curl told it, its code and words after them
    std::string Url;   // the address that answered last
};

// Whether a URL may be asked at all: https, or http to a loopback address (127.0.0.0/8,
// localhost, [::1]). Why not, or an empty text.
std::string RefusedUrl(const std::string& url);

// GETs url. 200 gives Ok, 404 and 410 NotFound, anything else Failed with why.
HttpAnswer HttpGet(const std::string& url, const HttpLimits& limits);

} // namespace lunisol
