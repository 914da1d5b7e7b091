#pragma once
#include "engine/Ref.h"
#include "engine/SerializedField.h"
#include "engine/rendering/Sprite.h"
#include "engine/ui/Image.h"
#include "viewkit/UIPopupView.h"

#include <memory>
#include <string>
#include <tuple>

namespace Corvane::FrameworkUI::HyperCasual {

// The settings popup of the view kit: a sound button that only swaps its own icon, the links to
// the terms of use and the privacy policy on the studio's web site, and the close button. Its
// click handlers are bound to its buttons' click events in data.
class UISettingsView : public UIPopupView {
public:
    static constexpr const char* TermsPath = "/terms/";
    static constexpr const char* PrivacyPath = "/privacy/";
    static constexpr const char* DefaultSiteAddress = "https://corvane.games";

    // Shows soundIconOff while muted, else soundIconOn.
    void UpdateSoundImage();
    // Inverts isMute and updates the icon; the saved settings and the audio are left alone.
    void ClickSoundButtonHandler();
    // Open the site's address followed by "/terms/" (or "/privacy/") through the open-address call.
    void ClickTermsOfUseButtonHandler();
    void ClickPrivacyPolicyButtonHandler();
    // Hides the popup, with its transition.
    void ClickHideSettingsButtonHandler();

    bool IsMute() const { return isMute; }
    const std::string& SiteAddress() const { return siteAddress; }

    static constexpr auto SerializedFields() {
        using Engine::MakeField;
        return std::tuple{MakeField("soundImage", &UISettingsView::soundImage), MakeField("soundIconOn", &UISettingsView::soundIconOn),
                          MakeField("soundIconOff", &UISettingsView::soundIconOff), MakeField("siteAddress", &UISettingsView::siteAddress)};
    }

protected:
    void OnEnable() override { UpdateSoundImage(); }

private:
    Engine::Ref<Engine::UI::Image> soundImage;
    std::shared_ptr<Engine::Sprite> soundIconOn;
    std::shared_ptr<Engine::Sprite> soundIconOff;
    bool isMute = false; // lives with the popup object; not saved
    std::string siteAddress = DefaultSiteAddress; // the studio web site's base address, a setting
};

} // namespace Corvane::FrameworkUI::HyperCasual
