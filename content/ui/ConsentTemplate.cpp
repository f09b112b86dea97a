// The consent dialog: a white card over a dim, a shield-like badge, the explanation, two link
// buttons for the policy pages and the two choices at the bottom of the card.

#include "content/ui/ConsentTemplate.h"

#include <memory>
#include <string>

#include "content/ui/UiKit.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Templates.h"
#include "engine/platform/WebView.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/dialogs/DialogGDPROptIn.h"
#include "utils/PoolerPart.h"

namespace content {

namespace {

namespace P = UiPalette;
using namespace UiKit;
using glm::vec2;

// The card's content hangs from both ends, so its height must hold the two groups apart. The
// explanation ends 525 + 125 = 650 below the top edge, and the link buttons begin 1280 - 545 - 65
// = 670 below it, which leaves 20 units. A shorter card or a taller text box would make them
// overlap.
constexpr vec2 CARD_SIZE{920.0f, 1280.0f};
constexpr const char* EXPLANATION =
    "We and our partners use data about how you play to show ads that suit you and to make "
    "Gapdrive better. You can read how in our policies.";

// Anchored to the card's top edge, so the vertical offset is negative and the badge keeps its
// distance from that edge if the card's height changes.
void BuildBadge(engine::Node& card) {
  engine::Node* disc = AddRect(card, "Badge", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f), vec2(0.0f, -150.0f),
                               vec2(170.0f, 170.0f));
  AddImage(*disc, "Circle")->SetColor(P::BLUE_BOTTOM);
  engine::Node* icon = AddCentered(*disc, "Icon", vec2(0.5f), vec2(0.0f), vec2(104.0f, 104.0f));
  AddImage(*icon, "Check");
}

void BuildTexts(engine::Node& card) {
  engine::Node* title = AddRect(card, "Title", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f), vec2(0.0f, -310.0f),
                                vec2(840.0f, 120.0f));
  AddText(*title, "Your Privacy", 84, P::NAVY);
  engine::Node* body = AddRect(card, "Explanation", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.5f),
                               vec2(0.0f, -525.0f), vec2(780.0f, 300.0f));
  engine::Text* text = AddText(*body, EXPLANATION, 44, P::NAVY, false);
  text->wrap = true;
  text->lineSpacing = 1.1f;
  // Five lines fill the box; a wider font on a small screen must not push a sixth past it.
  FitWidth(*text);
}

}  // namespace

void BuildConsentTemplate(engine::Node& root) {
  Stretch(root);
  auto* group = root.AddComponent<engine::CanvasGroup>();
  // Touches on the dialog stay on it instead of reaching the start screen under it.
  AddHitArea(*AddFullBleed(root, "Blocker"));
  engine::Node* dim = AddFullBleed(root, "Dim");
  AddImage(*dim, "Shade")->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.85f));

  engine::Node* card = AddCentered(root, "Card", vec2(0.5f), vec2(0.0f, 20.0f), CARD_SIZE);
  AddImage(*card, "Panel", engine::Image::Type::SLICED);
  BuildBadge(*card);
  BuildTexts(*card);

  ButtonStyle linkStyle{"ButtonBlue", "", "Privacy Policy", 34, vec2(0.0f)};
  auto* privacy = AddButton(*card, "PrivacyPolicy", vec2(0.5f, 0.0f), vec2(-205.0f, 545.0f), vec2(390.0f, 130.0f),
                            linkStyle);
  linkStyle.caption = "Terms of Service";
  auto* terms = AddButton(*card, "TermsOfService", vec2(0.5f, 0.0f), vec2(205.0f, 545.0f), vec2(390.0f, 130.0f),
                          linkStyle);
  ButtonStyle agreeStyle{"ButtonGreen", "Check", "I Agree", 70, vec2(96.0f, 96.0f)};
  auto* optIn = AddButton(*card, "OptIn", vec2(0.5f, 0.0f), vec2(0.0f, 330.0f), vec2(780.0f, 180.0f), agreeStyle);
  ButtonStyle declineStyle{"ButtonGrey", "", "No, Thanks", 56, vec2(0.0f)};
  auto* optOut = AddButton(*card, "OptOut", vec2(0.5f, 0.0f), vec2(0.0f, 140.0f), vec2(780.0f, 140.0f), declineStyle);
  // White on the light grey face would barely read; the quieter choice takes the card's ink.
  if (engine::Text* caption = optOut->Text()) {
    caption->SetColor(P::NAVY);
    caption->effect = engine::Text::Effect::NONE;
  }

  auto* webView = AddStretched(root, "WebView")->AddComponent<engine::WebView>();
  webView->opener = std::make_shared<engine::SystemBrowser>();

  auto* dialog = root.AddComponent<Morvane::Gapdrive::DialogGDPROptIn>();
  dialog->canvasGroup = group;
  dialog->OptInButton = optIn;
  dialog->OptOutButton = optOut;
  dialog->PrivacyPolicyButton = privacy;
  dialog->TOSButton = terms;
}

// Registers the template before looking for the pool, so the template exists even when the pool is
// missing and the error is logged. Each call appends another pool definition, so call it once for
// each app node.
void AddConsentDialog(engine::Node& app) {
  engine::Engine::Instance().GetTemplates().Register(CONSENT_TEMPLATE, BuildConsentTemplate);
  engine::Node* poolNode = app.Find("DialogPool");
  // Ends up null both when the node is missing and when the node has no pooler, so the one check
  // below covers both cases.
  auto* pool = poolNode ? poolNode->GetComponent<Morvane::Utils::PoolerPart>() : nullptr;
  if (!pool) {
    engine::Log::Error(std::string("AddConsentDialog: no dialog pool under ") + app.Name());
    return;
  }
  Morvane::Utils::PoolDefinition definition;
  // Must be the key registered above, since this is how the pool's entry refers to the template.
  definition.templateObject = CONSENT_TEMPLATE;
  definition.initialInstanceCount = 1;
  // Equal to the initial count: the single copy is made up front and the limit allows no second
  // one.
  definition.maxInstanceCount = 1;
  pool->PoolDefinitions.push_back(definition);
}

}  // namespace content
