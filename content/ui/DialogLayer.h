#pragma once
// The application's persistent dialog layer: the dialog manager on its own canvas, with the
// shade, the dialog holder, the particle holder, the dialog camera and the pool of every
// dialog template.

namespace engine {
class Node;
}

namespace Morvane {
class DialogView;
}

namespace content {

/// Canvas order of the dialog layer: above the HUD, below the splash.
inline constexpr int DIALOG_SORTING_ORDER = 100;

/// Registers the dialog templates and builds under `parent` a "DialogView" node (canvas scaled
/// for a 1080 x 1920 reference screen, the manager, "DialogHolder" with the "Shade" as its
/// first child, "ParticleHolder", "DialogCamera") and a "DialogPool" node whose pools hold one
/// ready copy of each dialog, keyed by the dialog's short class name. Build it on an object
/// that is kept alive, so dialogs survive scene loads. Returns the manager.
Morvane::DialogView* BuildDialogView(engine::Node& parent);

}  // namespace content
