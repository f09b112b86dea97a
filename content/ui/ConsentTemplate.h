#pragma once
// The consent dialog's object template and its place in the boot scene's dialog pool.

namespace engine {
class Node;
}

namespace content {

/// Pool key and template key of the consent dialog (its short class name).
inline constexpr const char* CONSENT_TEMPLATE = "DialogGDPROptIn";

/// Fills the consent dialog's template root: a touch-blocking dim, a white card with the
/// title, the explanation, the two policy buttons and the two choices, and the web view that
/// opens the policy pages in the system's browser. Reference units of a 1080 x 1920 screen.
void BuildConsentTemplate(engine::Node& root);

/// Registers the template and adds one pooled copy of it to the "DialogPool" that the dialog
/// layer built under `app`. Call right after building the dialog layer, inside the boot scene's
/// builder (the pool makes its copies when it is created). Logs an error when `app` has no
/// dialog pool.
void AddConsentDialog(engine::Node& app);

}  // namespace content
