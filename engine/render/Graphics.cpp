/*
 * Clears or blits at once instead of recording for a camera. ClearActive works directly in GL on
 * the active target, while Blit makes a temporary CommandBuffer, runs it through the Renderer and
 * puts the active target back. Both call Resolve on a render texture after drawing into it.
 */
#include "engine/render/Graphics.h"

#include <GLES3/gl3.h>

#include "engine/core/Screen.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
void BindActive() {
  RenderTexture* active = RenderTexture::Active();
  // Framebuffer 0 is the window's own, used when no render texture is active.
  GLuint framebuffer = active ? active->DrawFramebuffer() : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (active) {
    glViewport(0, 0, active->Width(), active->Height());
  } else {
    glViewport(0, 0, Screen::Width(), Screen::Height());
  }
}
}  // namespace

void Graphics::ClearActive(bool clearDepth, bool clearColor, const Color& color) {
  if (!GraphicsContext::HasContext()) return;
  BindActive();
  GLbitfield mask = 0;
  if (clearDepth) mask |= GL_DEPTH_BUFFER_BIT;
  if (clearColor) mask |= GL_COLOR_BUFFER_BIT;
  // glClear obeys the scissor box and the write masks, so state left by earlier drawing could
  // limit the clear to part of the target or skip channels. These settings are not restored
  // afterwards.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  if (mask) glClear(mask);
  if (RenderTexture* active = RenderTexture::Active()) active->Resolve();
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture* target, const glm::vec2& scale,
                    const glm::vec2& offset) {
  if (!GraphicsContext::HasContext() || !Engine::HasInstance()) return;
  // The target is switched before the commands run, and the size passed along must match it; the
  // previous target is remembered for the end.
  RenderTexture* previous = RenderTexture::Active();
  RenderTexture::SetActive(target);
  CommandBuffer buffer;
  buffer.Blit(source, scale, offset);
  Renderer::Get().RunCommands(buffer, target ? target->Width() : Screen::Width(),
                              target ? target->Height() : Screen::Height());
  if (target) target->Resolve();
  RenderTexture::SetActive(previous);
}

}  // namespace engine
