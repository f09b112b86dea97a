/*
 * Opens the consent dialog in a booted interface, taps its buttons and checks the log, the web
 * view and the stored preferences. Open brings the dialog up through DebugUI and waits for it to
 * settle; FakeBrowser then swaps the web view's opener, so it has to be called after Open and
 * before the tap. Tests note the log's length just before they act, and LinesSince returns the
 * dialog's lines from there on. Load events are shared by all web views, which is why one test
 * loads in a second view and another counts the listeners.
 */
#include "ui/dialogs/DialogGDPROptIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DebugUI.h"
#include "content/ui/ConsentTemplate.h"
#include "engine/core/Preferences.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/platform/WebView.h"
#include "tests/content/ui/GameUiFixture.h"
#include "tests/support/FakeUrlOpener.h"
#include "ui/ButtonBase.h"

namespace {

using Morvane::DialogState;
using Morvane::Gapdrive::DialogGDPROptIn;
using Morvane::Utils::ButtonBase;

using FakeOpener = testing_support::FakeUrlOpener;

/// The booted interface with the consent dialog in the boot scene's dialog pool, as the real
/// boot scene has it.
class DialogGDPROptInTest : public ui_testing::GameUiFixture {
 protected:
  DialogGDPROptInTest() {
    // Registered after the base constructor has registered its own Boot, so that this builder is
    // the one that runs. The first root is the App node BuildBoot has just created.
    engine->RegisterScene("Boot", [this](engine::Scene& scene) {
      BuildBoot(scene);
      content::AddConsentDialog(*scene.Roots().front());
    });
  }
  void SetUp() override { Boot(); }

  /// Opens the dialog and waits until its scale-in has ended.
  DialogGDPROptIn* Open() {
    Morvane::Gapdrive::DebugUI::OpenConsent();
    DialogGDPROptIn* dialog = Dialogs()->GetDialog<DialogGDPROptIn>();
    if (dialog) Seconds(0.6f);
    return dialog;
  }
  std::shared_ptr<FakeOpener> FakeBrowser(DialogGDPROptIn* dialog, const std::string& answer) {
    auto opener = std::make_shared<FakeOpener>(answer);
    dialog->webView->opener = opener;
    return opener;
  }
  /// The dialog's log lines since `from`.
  std::vector<std::string> LinesSince(size_t from) const {
    std::vector<std::string> out;
    const auto& lines = log.Lines();
    for (size_t i = from; i < lines.size(); ++i) {
      // Matches only at the start of the line and cuts off the 18 characters of the prefix, so
      // "#DialogGDPROptIn# DialogGDPROptIn.Init" gives "DialogGDPROptIn.Init".
      if (lines[i].text.rfind("#DialogGDPROptIn# ", 0) == 0) out.push_back(lines[i].text.substr(18));
    }
    return out;
  }
};

TEST_F(DialogGDPROptInTest, OpensWithFourButtonsAndAWebViewOverTheFullScreen) {
  DialogGDPROptIn* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->State(), DialogState::OPEN);
  EXPECT_TRUE(log.Has("#DialogGDPROptIn# DialogGDPROptIn.Init"));
  for (ButtonBase* b : {dialog->OptInButton.Get(), dialog->OptOutButton.Get(), dialog->PrivacyPolicyButton.Get(),
                        dialog->TOSButton.Get()}) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->GetNode()->ActiveInHierarchy());
  }
  ASSERT_TRUE(dialog->webView);
  EXPECT_TRUE(dialog->webView->showWhenLoaded);
  EXPECT_TRUE(dialog->webView->fullScreen);
  EXPECT_EQ(dialog->webView->controlType, engine::WebView::ControlType::CLOSE_BUTTON);
  EXPECT_FALSE(dialog->webView->Visible());
  EXPECT_EQ(dialog->ShadeOpacity(), 0.0f);
  EXPECT_TRUE(engine::WebView::IsSecureAddress(dialog->privacyPolicyAddress));
  EXPECT_TRUE(engine::WebView::IsSecureAddress(dialog->TOSAddress));
  // A second request while it is open opens nothing.
  Morvane::Gapdrive::DebugUI::OpenConsent();
  // The log is counted from the start of the test, so 1 means that the first opening is the only
  // one.
  EXPECT_EQ(log.Count("#DialogGDPROptIn# DialogGDPROptIn.Init"), 1);
}

TEST_F(DialogGDPROptInTest, EitherChoiceClosesTheDialogAndStoresNothing) {
  struct Case {
    const char* line;
    // A pointer to member lets the table name a button before a dialog exists; each pass applies
    // it to the dialog it has just opened.
    engine::Ref<ButtonBase> DialogGDPROptIn::*button;
  };
  for (const Case& c : {Case{"DialogGDPRAgree.OnOptInClick", &DialogGDPROptIn::OptInButton},
                        Case{"DialogGDPRAgree.OnOptOutClick", &DialogGDPROptIn::OptOutButton}}) {
    DialogGDPROptIn* dialog = Open();
    ASSERT_NE(dialog, nullptr) << c.line;
    const auto opener = FakeBrowser(dialog, "");
    // Read before the tap, so that the comparison at the end shows a change whatever was stored
    // beforehand.
    const std::string saved = engine::Preferences::GetString("save");
    const size_t from = log.Lines().size();
    Tap((dialog->*c.button)->GetNode());
    EXPECT_EQ(LinesSince(from), std::vector<std::string>{c.line});
    Seconds(0.5f);
    EXPECT_TRUE(dialog->IsPooled()) << c.line;
    // A pooled dialog no longer counts as shown, which lets the next pass open it again.
    EXPECT_EQ(Dialogs()->GetDialog<DialogGDPROptIn>(), nullptr);
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_FALSE(engine::Preferences::HasKey("AdsGDPRAllow"));
    EXPECT_EQ(engine::Preferences::GetString("save"), saved);
  }
}

TEST_F(DialogGDPROptInTest, PolicyButtonsLoadTheirAddressAndShowThePage) {
  struct Case {
    const char* click;
    engine::Ref<ButtonBase> DialogGDPROptIn::*button;
    std::string_view address;
  };
  for (const Case& c :
       {Case{"DialogGDPRAgree.OnPrivacyPolicyClick", &DialogGDPROptIn::PrivacyPolicyButton,
             DialogGDPROptIn::PRIVACY_POLICY_ADDRESS},
        Case{"DialogGDPRAgree.OnTOSClick", &DialogGDPROptIn::TOSButton, DialogGDPROptIn::TOS_ADDRESS}}) {
    DialogGDPROptIn* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const auto opener = FakeBrowser(dialog, "");
    const size_t from = log.Lines().size();
    Tap((dialog->*c.button)->GetNode());
    // The whole load is over when the tap returns. Each load event gives two lines here, its name
    // and then a message, because the load belongs to the dialog's own view.
    EXPECT_EQ(LinesSince(from),
              (std::vector<std::string>{c.click, "DialogGDPRAgree.DidStartLoadEvent", "Webview did start loading request.",
                                        "DialogGDPRAgree.DidFinishLoadEvent", "Webview did finish loading request."}));
    EXPECT_EQ(opener->opened, std::vector<std::string>{std::string(c.address)});
    EXPECT_TRUE(dialog->webView->Visible());
    EXPECT_EQ(dialog->State(), DialogState::OPEN) << "reading a policy does not close the dialog";
    // Reading a page leaves the dialog open, and a request made while it is open opens nothing, so
    // this life is ended by hand before the next pass.
    dialog->Destroy();
    EXPECT_FALSE(dialog->webView->Visible()) << "the next life starts without a page";
  }
}

TEST_F(DialogGDPROptInTest, AFailedLoadLogsTheMessageAndChangesNothingElse) {
  DialogGDPROptIn* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  FakeBrowser(dialog, "no browser: xdg-open is not installed");
  const size_t from = log.Lines().size();
  Tap(dialog->TOSButton->GetNode());
  // The start is reported before the failure, and no finish follows; the opener's text ends up
  // unchanged in the last line.
  EXPECT_EQ(LinesSince(from),
            (std::vector<std::string>{"DialogGDPRAgree.OnTOSClick", "DialogGDPRAgree.DidStartLoadEvent",
                                      "Webview did start loading request.", "DialogGDPRAgree.DidFailLoadWithErrorEvent",
                                      "Webview did fail with error: no browser: xdg-open is not installed"}));
  EXPECT_EQ(dialog->State(), DialogState::OPEN);
}

TEST_F(DialogGDPROptInTest, AnAddressThatIsNotHttpsIsRefusedAsALoadFailure) {
  DialogGDPROptIn* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  const auto opener = FakeBrowser(dialog, "");
  dialog->privacyPolicyAddress = "http://morvane.com/gapdrive/privacy-policy";
  const size_t from = log.Lines().size();
  Tap(dialog->PrivacyPolicyButton->GetNode());
  // No start event here, unlike the failed load above: the address is turned down before the
  // opener is asked.
  EXPECT_EQ(LinesSince(from),
            (std::vector<std::string>{"DialogGDPRAgree.OnPrivacyPolicyClick", "DialogGDPRAgree.DidFailLoadWithErrorEvent",
                                      "Webview did fail with error: " + std::string(engine::WebView::REFUSED_ERROR)}));
  EXPECT_TRUE(opener->opened.empty());
}

TEST_F(DialogGDPROptInTest, WithoutADisplayTheSystemBrowserFailsWithItsMessage) {
  DialogGDPROptIn* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // No fake is put in this time, and the assert makes sure the message below comes from the real
  // system browser.
  ASSERT_NE(dynamic_cast<engine::SystemBrowser*>(dialog->webView->opener.get()), nullptr);
  Tap(dialog->PrivacyPolicyButton->GetNode());
  EXPECT_TRUE(log.Has("#DialogGDPROptIn# Webview did fail with error: " +
                      std::string(engine::SystemBrowser::NO_DISPLAY_ERROR)));
}

TEST_F(DialogGDPROptInTest, LoadsOfOtherWebViewsOnlyLogTheEventsName) {
  DialogGDPROptIn* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  auto* other = engine->CreateNode("Other")->AddComponent<engine::WebView>();
  other->opener = std::make_shared<FakeOpener>("");
  const size_t from = log.Lines().size();
  other->LoadURL("https://example.org/");
  // Just the names: the lines beginning with Webview are left out because another view is loading.
  EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"DialogGDPRAgree.DidStartLoadEvent",
                                                        "DialogGDPRAgree.DidFinishLoadEvent"}));
  EXPECT_FALSE(dialog->webView->Visible());
  // Once the dialog has gone it hears no load events at all.
  dialog->Destroy();
  const size_t after = log.Lines().size();
  other->LoadURL("https://example.org/");
  EXPECT_TRUE(LinesSince(after).empty());
}

TEST_F(DialogGDPROptInTest, AnOpenDialogDestroyedWithItsNodeLeavesTheLoadEvents) {
  const size_t before = engine::WebView::DidStartLoad().Count();
  const size_t finishBefore = engine::WebView::DidFinishLoad().Count();
  DialogGDPROptIn* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  // Proves that opening added a listener; without it the equal counts at the end would also hold
  // for a dialog that never listened.
  ASSERT_GT(engine::WebView::DidStartLoad().Count(), before);
  // Destroys the node without calling the dialog's Destroy first, so the listeners have to go
  // along with the node.
  engine::Destroy(dialog->GetNode());
  Frames(1);
  EXPECT_EQ(engine::WebView::DidStartLoad().Count(), before);
  EXPECT_EQ(engine::WebView::DidFinishLoad().Count(), finishBefore);
}

}  // namespace
