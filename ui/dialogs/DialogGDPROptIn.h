#pragma once
// The data-protection consent dialog: opt in, opt out, and the privacy policy and terms of
// service shown through the dialog's web view. Both choices only close it: the choice is
// neither stored nor passed on. Nothing in play opens it; the debug panel and the --consent
// launch option do.

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "ui/DialogBase.h"

namespace engine {
class WebView;
}

namespace Morvane::Utils {
class ButtonBase;
}

namespace Morvane::Gapdrive {

class DialogGDPROptIn : public Morvane::DialogBase {
 public:
  /// Where the two policy pages live (https only; the web view refuses anything else).
  static constexpr std::string_view PRIVACY_POLICY_ADDRESS = "https://morvane.com/gapdrive/privacy-policy";
  static constexpr std::string_view TOS_ADDRESS = "https://morvane.com/gapdrive/terms-of-service";

  // --- set in the template ---------------------------------------------------------------------
  engine::Ref<Morvane::Utils::ButtonBase> OptInButton;
  engine::Ref<Morvane::Utils::ButtonBase> OptOutButton;
  engine::Ref<Morvane::Utils::ButtonBase> PrivacyPolicyButton;
  engine::Ref<Morvane::Utils::ButtonBase> TOSButton;
  /// Found among the dialog's children by Init.
  engine::Ref<engine::WebView> webView;
  std::string privacyPolicyAddress{PRIVACY_POLICY_ADDRESS};
  std::string TOSAddress{TOS_ADDRESS};

  /// No shade; wires the four buttons and the web view's load events, makes the web view show
  /// itself once loaded, with a close control, over the full screen; then opens through the
  /// manager.
  void Init() override;
  /// Unwires the buttons and the load events, then the base Destroy.
  void Destroy() override;
  /// Leaves the web view's load events, which outlive the dialog, when it goes with its scene
  /// while open.
  void OnDestroy() override;

  /// Both choices close the dialog and nothing else.
  void OnOptInClick(Morvane::Utils::ButtonBase* button);
  void OnOptOutClick(Morvane::Utils::ButtonBase* button);
  /// Load the page's address into the web view and show it.
  void OnPrivacyPolicyClick(Morvane::Utils::ButtonBase* button);
  void OnTOSClick(Morvane::Utils::ButtonBase* button);

  /// Load events of every web view; they act only for this dialog's own.
  void DidStartLoadEvent(engine::WebView* view);
  void DidFinishLoadEvent(engine::WebView* view);
  void DidFailLoadWithErrorEvent(engine::WebView* view, const std::string& error);

 private:
  void LeaveLoadEvents();
  void ShowPage(const std::string& address);
};

}  // namespace Morvane::Gapdrive
