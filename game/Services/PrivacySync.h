// Finds out in the background whether the maker has published a newer privacy policy: fetches
// the policy page once, reads its "Last updated" date and moves the date known to the device
// forward when the page's is newer. The answer is acted on at the next start of the game.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class WebRequest;
}

class PrivacySync : public engine::Behaviour {
    KH_COMPONENT(PrivacySync, engine::Behaviour)

public:
    enum class ResponseCode {
        NetworkError = 0,
        VersionNotFound = 1,
        PrivacyUpdated = 2,
        PrivacyNotChanged = 3,
    };
    using ResponseHandler = std::function<void(ResponseCode)>;

    // The newest policy date the device knows, "dd.MM.yyyy".
    static constexpr std::string_view PREFERENCES_KEY = "PrivacyPolicy.LocalVersionDate";
    // The date of the policy shipped with the game.
    static constexpr std::chrono::year_month_day INTEGRATED_PRIVACY_DATE{
        std::chrono::year{2018}, std::chrono::May, std::chrono::day{25}};
    static constexpr const char* VERSION_PATTERN = "<p>Last updated: (.+)</p>";
    // What the stored date reads as before anything was stored.
    static constexpr std::string_view DEFAULT_LOCAL_DATE = "01.01.2000";

    // The policy page (from the settings when the component wakes).
    std::string URL;

    // Adds a handler told the result of every check; an empty one is refused.
    void OnResponse(ResponseHandler handler);
    // Starts one check: brings the stored date up to the shipped one, then fetches the page.
    void Check();

    // "dd.MM.yyyy" with exactly two, two and four digits and a real calendar date.
    static std::optional<std::chrono::year_month_day> ParseDate(std::string_view text);
    static std::string FormatDate(std::chrono::year_month_day date);
    // The date text of the first "<p>Last updated: ...</p>" on one line of the page (greedy: up
    // to the last "</p>" of that line), or nothing when no line has one.
    static std::optional<std::string> FindVersion(std::string_view page);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Download();
    void Tell(ResponseCode code);

    std::vector<ResponseHandler> _onResponseHandler{[](ResponseCode) {}};
    std::shared_ptr<engine::WebRequest> _request;
};
