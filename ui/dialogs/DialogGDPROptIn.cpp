/*
 * Wires a consent dialog's buttons and its embedded web view when the dialog opens, and undoes
 * that wiring when it closes. A policy button goes through ShowPage, which loads an address into
 * the view found by Init; the load events then report back to this class. Those events are static
 * and shared by all web views, so each handler compares the sender with `webView` before acting.
 * Init and Destroy must stay mirror images, because the pool can open the same instance again.
 */
#include "ui/dialogs/DialogGDPROptIn.h"

#include "engine/core/Node.h"
#include "engine/platform/WebView.h"
#include "ui/ButtonBase.h"

namespace Morvane::Gapdrive {

using Morvane::Utils::ButtonBase;
using engine::WebView;

void DialogGDPROptIn::Init() {
  Log("DialogGDPROptIn.Init");
  shadeOpacity = 0.0f;
  if (OptInButton) OptInButton->OnClicked.Add(this, &DialogGDPROptIn::OnOptInClick);
  if (OptOutButton) OptOutButton->OnClicked.Add(this, &DialogGDPROptIn::OnOptOutClick);
  if (PrivacyPolicyButton) PrivacyPolicyButton->OnClicked.Add(this, &DialogGDPROptIn::OnPrivacyPolicyClick);
  if (TOSButton) TOSButton->OnClicked.Add(this, &DialogGDPROptIn::OnTOSClick);
  webView = GetNode()->GetComponentInChildren<WebView>(true);
  WebView::DidStartLoad().Add(this, &DialogGDPROptIn::DidStartLoadEvent);
  WebView::DidFinishLoad().Add(this, &DialogGDPROptIn::DidFinishLoadEvent);
  WebView::DidFailLoadWithError().Add(this, &DialogGDPROptIn::DidFailLoadWithErrorEvent);
  // The view is configured before the base Init opens the dialog, so the settings hold by the time
  // a policy button can be pressed.
  if (WebView* view = webView.Get()) {
    view->showWhenLoaded = true;
    view->controlType = WebView::ControlType::CLOSE_BUTTON;
    view->fullScreen = true;
  }
  DialogBase::Init();
}

void DialogGDPROptIn::Destroy() {
  if (OptInButton) OptInButton->OnClicked.Remove(this, &DialogGDPROptIn::OnOptInClick);
  if (OptOutButton) OptOutButton->OnClicked.Remove(this, &DialogGDPROptIn::OnOptOutClick);
  if (PrivacyPolicyButton) PrivacyPolicyButton->OnClicked.Remove(this, &DialogGDPROptIn::OnPrivacyPolicyClick);
  if (TOSButton) TOSButton->OnClicked.Remove(this, &DialogGDPROptIn::OnTOSClick);
  LeaveLoadEvents();
  // A page left open belongs to this life of the dialog, not to the next one from the pool.
  if (WebView* view = webView.Get()) view->Hide();
  DialogBase::Destroy();
}

void DialogGDPROptIn::OnDestroy() {
  LeaveLoadEvents();
  DialogBase::OnDestroy();
}

// Called from Destroy for a normal close and from OnDestroy when the node goes away. A handler
// left on these static events would keep pointing at this object.
void DialogGDPROptIn::LeaveLoadEvents() {
  WebView::DidStartLoad().Remove(this, &DialogGDPROptIn::DidStartLoadEvent);
  WebView::DidFinishLoad().Remove(this, &DialogGDPROptIn::DidFinishLoadEvent);
  WebView::DidFailLoadWithError().Remove(this, &DialogGDPROptIn::DidFailLoadWithErrorEvent);
}

void DialogGDPROptIn::OnOptInClick(ButtonBase* /*button*/) {
  Log("DialogGDPRAgree.OnOptInClick");
  Hide();
}

void DialogGDPROptIn::OnOptOutClick(ButtonBase* /*button*/) {
  Log("DialogGDPRAgree.OnOptOutClick");
  Hide();
}

void DialogGDPROptIn::OnPrivacyPolicyClick(ButtonBase* /*button*/) {
  Log("DialogGDPRAgree.OnPrivacyPolicyClick");
  ShowPage(privacyPolicyAddress);
}

void DialogGDPROptIn::OnTOSClick(ButtonBase* /*button*/) {
  Log("DialogGDPRAgree.OnTOSClick");
  ShowPage(TOSAddress);
}

// Without a web view the press only logs a warning and the dialog stays open, so a choice can
// still be made.
void DialogGDPROptIn::ShowPage(const std::string& address) {
  WebView* view = webView.Get();
  if (!view) {
    LogWarning("no web view to show " + address);
    return;
  }
  view->LoadURL(address);
  view->Show();
}

void DialogGDPROptIn::DidStartLoadEvent(WebView* view) {
  Log("DialogGDPRAgree.DidStartLoadEvent");
  if (view == webView.Get()) Log("Webview did start loading request.");
}

void DialogGDPROptIn::DidFinishLoadEvent(WebView* view) {
  Log("DialogGDPRAgree.DidFinishLoadEvent");
  // Another view finishing its load must not bring up this dialog's page.
  if (view != webView.Get()) return;
  Log("Webview did finish loading request.");
  view->Show();
}

void DialogGDPROptIn::DidFailLoadWithErrorEvent(WebView* view, const std::string& error) {
  Log("DialogGDPRAgree.DidFailLoadWithErrorEvent");
  if (view == webView.Get()) Log("Webview did fail with error: " + error);
}

}  // namespace Morvane::Gapdrive
