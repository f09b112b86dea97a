#pragma once
// A web view that shows pages outside the game: the address is handed to an opener (the
// system's browser on the desktop), and the load events say honestly what became of it. The
// events are shared by every web view, as a web-view plugin raises them; each carries the view
// it concerns.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

/// Hands an address to something outside the game that can show it.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  /// Opens `url`; returns "" when it was handed over, otherwise why it was not, in words a
  /// person can read. Must return promptly: it runs on the main thread.
  virtual std::string Open(const std::string& url) = 0;
};

class WebView : public Component {
 public:
  /// The controls the view offers around the page.
  enum class ControlType { NONE, CLOSE_BUTTON };
  using LoadEvent = Event<WebView*>;
  using FailEvent = Event<WebView*, const std::string&>;

  /// Raised with the view when a load begins.
  static LoadEvent& DidStartLoad();
  /// Raised with the view when its page has been handed to the opener.
  static LoadEvent& DidFinishLoad();
  /// Raised with the view and the reason when a load fails or an address is refused.
  static FailEvent& DidFailLoadWithError();

  /// Message of the failure for a view without an opener.
  static constexpr std::string_view NO_OPENER_ERROR = "no browser is available on this device";
  /// Message of the failure for an address that is not loaded.
  static constexpr std::string_view REFUSED_ERROR = "address refused: only https addresses are opened";

  // --- set in the template ---------------------------------------------------------------------
  /// Where pages go; without one every load fails with NO_OPENER_ERROR.
  std::shared_ptr<IUrlOpener> opener;
  /// Show the view as soon as a load finishes.
  bool showWhenLoaded = false;
  ControlType controlType = ControlType::NONE;
  /// The view covers the whole screen.
  bool fullScreen = false;

  /// Loads `url`. Only https addresses of a host without spaces or control characters are
  /// loaded; any other is refused at once with DidFailLoadWithError (no DidStartLoad, nothing
  /// opened). An accepted address raises DidStartLoad, then, once the opener has answered,
  /// DidFinishLoad (shown when `showWhenLoaded`) or DidFailLoadWithError with its reason.
  void LoadURL(const std::string& url);
  /// Makes the view visible; Hide (its close control) hides it again.
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }
  bool Visible() const { return visible_; }
  /// The address of the latest accepted load ("" before one).
  const std::string& Url() const { return url_; }

  /// True for "https://" (any letter case) followed by a host, with no white space or control
  /// characters anywhere.
  static bool IsSecureAddress(std::string_view url);

 private:
  std::string url_;
  bool visible_ = false;
};

}  // namespace engine
