#include "update/HttpGet.h"

#include "calendar/Translate.h"
#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace lunisol {

namespace {

struct UrlParts {
    std::string Scheme, Host, Port;
};

// The parts of an absolute http or https URL, by curl's own parser.
bool SplitUrl(const std::string& url, UrlParts& parts) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    const auto get = [&](CURLUPart part, std::string& out, unsigned flags) {
        char* text = nullptr;
        if (curl_url_get(handle.get(), part, &text, flags) != CURLUE_OK)
            return false;
        out = text;
        curl_free(text);
        return true;
    };
    return get(CURLUPART_SCHEME, parts.Scheme, 0) && get(CURLUPART_HOST, parts.Host, 0) &&
           get(CURLUPART_PORT, parts.Port, CURLU_DEFAULT_PORT);
}

bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8 in dotted form, as curl normalises it.
    if (!host.starts_with("127."))
        return false;
    int dots = 0;
    for (const char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<std::pair<std::string*, std::size_t>*>(user);
    const size_t n = size * count;
    if (state->first->size() + n > state->second)
        return 0; // too large: the transfer ends with a write error
    state->first->append(data, n);
    return n;
}

void InitialiseOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What curl's failure means to the user; its code and its own words go after.
const char* CurlInWords(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return TrLater("cannot find the server (no network, or no such name)");
    case CURLE_COULDNT_CONNECT: return TrLater("cannot connect to the server");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return TrLater("the secure connection to the server failed");
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return TrLater("the connection to the server broke off");
    default: return TrLater("the download failed");
    }
}

} // namespace

std::string RefusedUrl(const std::string& url) {
    UrlParts parts;
    if (!SplitUrl(url, parts))
        return Fill(Tr("not a URL: %1"), {url});
    if (parts.Scheme == "https")
        return {};
    if (parts.Scheme == "http" && IsLoopback(parts.Host))
        return {};
    if (parts.Scheme == "http")
        return Fill(Tr("plain http only to this machine (127.0.0.1, localhost, [::1]): %1"), {url});
    return Fill(Tr("not an https address: %1"), {url});
}

HttpAnswer HttpGet(const std::string& url, const HttpLimits& limits) {
    InitialiseOnce();
    HttpAnswer answer;
    answer.Url = url;
    UrlParts origin;
    if (std::string refused = RefusedUrl(url); !refused.empty() || !SplitUrl(url, origin)) {
        answer.Error = refused;
        return answer;
    }
    for (int redirects = 0;; ++redirects) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            limits.Deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            answer.Error = Tr("no answer in time");
            return answer;
        }
        const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                       curl_easy_cleanup);
        if (!curl) {
            answer.Error = Tr("cannot start the HTTP client");
            return answer;
        }
        std::string body;
        std::pair<std::string*, std::size_t> sink{&body, limits.MaxBytes};
        char error[CURL_ERROR_SIZE] = {};
        CURL* c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, answer.Url.c_str());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L); // each redirect is checked below
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::min<long long>(
                             left.count(), std::chrono::milliseconds(limits.Connect).count())));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes));
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(c, CURLOPT_USERAGENT, "Lunisol");
        const CURLcode result = curl_easy_perform(c);
        if (result == CURLE_WRITE_ERROR || result == CURLE_FILESIZE_EXCEEDED) {
            answer.Error = Fill(Tr("the answer is larger than %1 KB"),
                                {std::to_string(limits.MaxBytes / 1024)});
            return answer;
        }
        if (result == CURLE_OPERATION_TIMEDOUT) {
            answer.Error = Tr("no answer in time");
            return answer;
        }
        if (result != CURLE_OK) {
            answer.Error = Fill(Tr("%1 (curl %2: %3)"),
                                {Tr(CurlInWords(result)), std::to_string(static_cast<int>(result)),
                                 error[0] ? error : curl_easy_strerror(result)});
            return answer;
        }
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        if (status == 200) {
            answer.Kind = HttpAnswer::TKind::Ok;
            answer.Body = std::move(body);
            return answer;
        }
        if (status == 404 || status == 410) {
            answer.Kind = HttpAnswer::TKind::NotFound;
            return answer;
        }
        const char* location = nullptr;
        if (status >= 300 && status < 400 &&
            curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
            if (redirects >= limits.MaxRedirects) {
                answer.Error = Tr("too many redirects");
                return answer;
            }
            // Onwards only to https, or back to the loopback server that was asked.
            UrlParts next;
            if (!SplitUrl(location, next) ||
                !(next.Scheme == "https" ||
                  (next.Scheme == "http" && origin.Scheme == "http" && next.Host == origin.Host &&
                   next.Port == origin.Port))) {
                answer.Error = Fill(Tr("redirected to an address not taken: %1"), {location});
                return answer;
            }
            answer.Url = location;
            continue;
        }
        answer.Error = Fill(Tr("the server answered %1"), {std::to_string(status)});
        return answer;
    }
}

} // namespace lunisol
