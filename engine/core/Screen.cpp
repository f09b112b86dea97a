/*
 * Forwards screen and application settings to the engine's device state. Without an engine, reads
 * and writes go to a local fallback with default values, so calls work before start-up; values
 * written there are not copied to the engine here.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
DeviceState& State() {
  static DeviceState detached;
  return Engine::HasInstance() ? Engine::Instance().GetDevice() : detached;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
void Screen::SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
  // Only records the request: Width() and Height() keep their values.
  DeviceState& d = State();
  d.requestedWidth = width;
  d.requestedHeight = height;
  d.requestedFullScreen = fullScreen;
  d.requestedRefreshRate = preferredRefreshRate;
  // Counts every call, so repeating the same size still registers as a new request.
  d.resolutionRequests++;
}

void Application::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetVSyncCount(int count) { State().vSyncCount = count; }
int Application::VSyncCount() { return State().vSyncCount; }
NetworkReachability Application::InternetReachability() { return State().reachability; }
bool Application::IsHeadless() { return State().headless; }
void Application::Quit() {
  // Without an engine there is no loop to end, so the call does nothing.
  if (Engine::HasInstance()) Engine::Instance().RequestQuit();
}

}  // namespace engine
