/*
 * Builds store links for a promoted application and opens one on a tap. A pointer click and the
 * registered OnClick method take the same path: the store application's link is tried first, and
 * the web page only if the platform reports that it could not open the first. Both links share one
 * query, so they name the same application and campaign.
 */
#include "game/UI/AdsIcon.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"

KH_REGISTER(AdsIcon) {
    type.Field("bundleId", &AdsIcon::bundleId);
    type.Field("utmSource", &AdsIcon::utmSource);
    type.Field("iosID", &AdsIcon::iosID);
    type.Method("OnClick", &AdsIcon::OnClick);
}

namespace {
// Everything but the unreserved characters is written as %XX, so a value cannot end the
// parameter early or add parameters of its own.
std::string PercentEncoded(const std::string& text) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Plain char may be signed; without the cast a byte such as 0xC3 could be negative and
        // index outside HEX.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High half first, then low: "=" is 0x3D and becomes "%3D". Text is encoded byte by
            // byte, so a two-byte UTF-8 character gives two such groups.
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

// The inner "utm_source=" is encoded together with its value, so its "=" stays part of the
// referrer: the source "shop a" gives "referrer=utm_source%3Dshop%20a".
std::string Query(const std::string& bundleId, const std::string& utmSource) {
    return "id=" + PercentEncoded(bundleId) +
           "&referrer=" + PercentEncoded("utm_source=" + utmSource);
}
}  // namespace

std::string AdsIcon::StoreLink(const std::string& id, const std::string& source) {
    return "market://details?" + Query(id, source);
}

std::string AdsIcon::WebStoreLink(const std::string& id, const std::string& source) {
    return "https://play.google.com/store/apps/details?" + Query(id, source);
}

void AdsIcon::OnPointerClick(engine::PointerEventData&) {
    OnClick();
}

void AdsIcon::OnClick() {
    // Without an id the link would name no application, so nothing is opened.
    if (bundleId.empty()) {
        engine::Log::WarningOnce("AdsIcon " + transform()->path() + ": bundleId is not set");
        return;
    }
    auto& platform = scene().System<engine::Platform>();
    if (!platform.OpenUrl(StoreLink(bundleId, utmSource)))
        platform.OpenUrl(WebStoreLink(bundleId, utmSource));
}
