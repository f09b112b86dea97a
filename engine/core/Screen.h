#pragma once
// Device facts the game reads: screen size and density, frame pacing, network reachability,
// headless mode. The platform layer fills them in at start-up.

namespace engine {

enum class NetworkReachability { NOT_REACHABLE, VIA_CARRIER, VIA_LOCAL_AREA_NETWORK };

struct DeviceState {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
  int targetFrameRate = -1;
  int vSyncCount = 0;
  bool headless = true;
  NetworkReachability reachability = NetworkReachability::NOT_REACHABLE;
  // Last resolution request (SetResolution); the platform applies it.
  int requestedWidth = 0;
  int requestedHeight = 0;
  bool requestedFullScreen = false;
  int requestedRefreshRate = 0;
  int resolutionRequests = 0;
};

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  /// Asks for a new rendering resolution; the window keeps its size and the frame is scaled.
  static void SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate);
};

class Application {
 public:
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
  static void SetVSyncCount(int count);
  static int VSyncCount();
  static NetworkReachability InternetReachability();
  static bool IsHeadless();
  /// Ends the main loop after the current frame.
  static void Quit();
};

}  // namespace engine
