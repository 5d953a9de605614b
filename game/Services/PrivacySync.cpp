#include "game/Services/PrivacySync.h"

#include <cstdio>
#include <regex>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/web/WebClient.h"
#include "engine/platform/web/WebRequest.h"
#include "game/Services/PrivacySettings.h"

KH_REGISTER(PrivacySync) {
    type.Method("Check", &PrivacySync::Check);
}

namespace {
constexpr std::string_view OPENING = "<p>Last updated: ";
constexpr std::string_view CLOSING = "</p>";
// Longer than any date text; the pattern itself only ever runs on a match this short.
constexpr size_t MAX_MATCH = 256;
}  // namespace

void PrivacySync::Awake() {
    URL = PrivacySettings::PageUrl(scene().System<engine::Assets>());
}

void PrivacySync::OnDestroy() {
    if (_request) _request->Cancel();
}

void PrivacySync::OnResponse(ResponseHandler handler) {
    if (!handler) {
        engine::Log::Error("PrivacySync " + transform()->path() + ": Handler can't be null.");
        return;
    }
    _onResponseHandler.push_back(std::move(handler));
}

void PrivacySync::Tell(ResponseCode code) {
    const auto handlers = _onResponseHandler;  // a handler may add another
    for (const auto& h : handlers) h(code);
}

std::optional<std::chrono::year_month_day> PrivacySync::ParseDate(std::string_view text) {
    static const std::regex EXACT(R"(^([0-9]{2})\.([0-9]{2})\.([0-9]{4})$)");
    std::match_results<std::string_view::const_iterator> m;
    if (text.size() != 10 || !std::regex_match(text.begin(), text.end(), m, EXACT))
        return std::nullopt;
    const auto number = [&m](int group) { return std::stoi(m[group].str()); };
    const std::chrono::year_month_day date{std::chrono::year{number(3)},
                                           std::chrono::month{static_cast<unsigned>(number(2))},
                                           std::chrono::day{static_cast<unsigned>(number(1))}};
    if (!date.ok()) return std::nullopt;  // 31.02, month 13, day 00
    return date;
}

std::string PrivacySync::FormatDate(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

std::optional<std::string> PrivacySync::FindVersion(std::string_view page) {
    // "." stops at a line end, so a match lies within one line. The standard regex engine
    // recurses once per character it matches, and a long line of a hostile page would
    // overflow the stack; so the literal parts are found first (the earliest opening, and the
    // last closing of its line at least one character after it, as the greedy group takes) and
    // the pattern runs on that excerpt alone. A capture longer than MAX_MATCH is no date anyway.
    static const std::regex PATTERN(VERSION_PATTERN);
    size_t lineStart = 0;
    while (lineStart <= page.size()) {
        size_t lineEnd = page.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = page.size();
        const std::string_view line = page.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        const size_t open = line.find(OPENING);
        if (open == std::string_view::npos) continue;
        const size_t close = line.rfind(CLOSING);
        const size_t groupStart = open + OPENING.size();
        if (close == std::string_view::npos || close < groupStart + 1) continue;
        const std::string_view excerpt = line.substr(open, close + CLOSING.size() - open);
        if (excerpt.size() > MAX_MATCH)
            return std::string(line.substr(groupStart, close - groupStart));
        std::match_results<std::string_view::const_iterator> m;
        if (std::regex_search(excerpt.begin(), excerpt.end(), m, PATTERN)) return m[1].str();
    }
    return std::nullopt;
}

void PrivacySync::Check() {
    engine::PrefsStore& prefs = scene().System<engine::Platform>().prefs();
    const std::string stored = prefs.GetString(PREFERENCES_KEY, DEFAULT_LOCAL_DATE);
    const auto local = ParseDate(stored);
    if (!local) {
        engine::Log::Warning("PrivacySync: the stored " + std::string(PREFERENCES_KEY) + " \"" +
                             stored + "\" is not a dd.MM.yyyy date; the policy is not checked");
        return;
    }
    if (std::chrono::sys_days(*local) < std::chrono::sys_days(INTEGRATED_PRIVACY_DATE)) {
        prefs.SetString(PREFERENCES_KEY, FormatDate(INTEGRATED_PRIVACY_DATE));
        prefs.Save();
    }
    StartRoutine(Download());
}

engine::Routine PrivacySync::Download() {
    engine::WebClient* web = scene().System<engine::Platform>().web();
    if (!web) {
        Tell(ResponseCode::NetworkError);  // no way to reach the page at all
        co_return;
    }
    std::shared_ptr<engine::WebRequest> request = web->Get(URL);
    _request = request;
    // The wait holds a plain pointer: the routine's own handle keeps the request alive.
    const engine::WebRequest* pending = request.get();
    co_await engine::Until([pending] { return pending->IsDone(); });
    _request.reset();

    const engine::WebResult& result = request->Result();
    ResponseCode code = ResponseCode::NetworkError;
    if (!result.isNetworkError && !result.isHttpError && result.statusCode == 200) {
        code = ResponseCode::VersionNotFound;
        // The page is searched as bytes: a page in a legacy encoding still carries its date.
        const std::optional<std::string> remoteText = FindVersion(result.text);
        if (remoteText) {
            engine::PrefsStore& prefs = scene().System<engine::Platform>().prefs();
            const auto remote = ParseDate(*remoteText);
            const auto local = ParseDate(prefs.GetString(PREFERENCES_KEY));
            if (!remote || !local) co_return;  // a page date we cannot read tells nobody
            code = ResponseCode::PrivacyNotChanged;
            if (std::chrono::sys_days(*local) < std::chrono::sys_days(*remote)) {
                prefs.SetString(PREFERENCES_KEY, *remoteText);
                prefs.Save();
                code = ResponseCode::PrivacyUpdated;
            }
        }
    }
    Tell(code);
}
