/*
 * Handles the settings popup's clicks: the sound button flips a flag and its icon, the others open
 * a page or hide the popup.
 */
#include "viewkit/HyperCasual/UISettingsView.h"

#include "engine/system/OpenAddress.h"

namespace Corvane::FrameworkUI::HyperCasual {

void UISettingsView::UpdateSoundImage() {
    if (auto* image = soundImage.Get()) image->SetSprite(isMute ? soundIconOff : soundIconOn);
}

void UISettingsView::ClickSoundButtonHandler() {
    isMute = !isMute;
    UpdateSoundImage();
}

// The path starts with a slash, so siteAddress should end without one.
void UISettingsView::ClickTermsOfUseButtonHandler() { Engine::OpenAddress::Open(siteAddress + TermsPath); }

void UISettingsView::ClickPrivacyPolicyButtonHandler() { Engine::OpenAddress::Open(siteAddress + PrivacyPath); }

void UISettingsView::ClickHideSettingsButtonHandler() { Hide(); }

} // namespace Corvane::FrameworkUI::HyperCasual
