/*
 * Manages the GL side of a render target whose colour can be sampled as a texture. The drawing,
 * sampling and readback calls go through Create, which builds the objects for the current GL
 * context on first use and rebuilds them after a context change. With more than one sample,
 * drawing goes to a separate multisampled framebuffer, so Resolve must run before the texture or a
 * readback shows the result. Creating, resolving and reading put back the framebuffer binding they
 * found, while SetActive changes it on purpose.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GraphicsContext.h"

namespace engine {

namespace {
// Shared by all render targets and not owning; the destructor clears it when the active target
// dies.
RenderTexture* activeTarget = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(width, height, TextureFormat::RGBA8, std::move(name)), depthBits_(depthBits) {
  // The colour lives on the GPU only.
  pixels_.clear();
  // clear() alone keeps the capacity, so this asks for the memory of the CPU pixels to be given
  // back.
  pixels_.shrink_to_fit();
}

RenderTexture::~RenderTexture() {
  // Without this, Active() would return a dangling pointer.
  if (activeTarget == this) activeTarget = nullptr;
  Release();
}

// GL names are deleted only while the context that made them is still owned. The fields are zeroed
// in either case, so the next Create starts from nothing.
void RenderTexture::Release() {
  if (created_ && GraphicsContext::Owns(context_)) {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (msFramebuffer_) glDeleteFramebuffers(1, &msFramebuffer_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (handle_) glDeleteTextures(1, &handle_);
  }
  framebuffer_ = msFramebuffer_ = msColor_ = depth_ = handle_ = 0;
  created_ = false;
}

bool RenderTexture::IsCreated() const { return created_ && context_ == GraphicsContext::Generation(); }

bool RenderTexture::Create() {
  uint64_t generation = GraphicsContext::Generation();
  if (generation == 0) return false;
  if (IsCreated()) return true;
  // Names from an earlier context are dropped, not deleted: in the new context the same numbers
  // may belong to other objects.
  if (context_ != generation) {
    framebuffer_ = msFramebuffer_ = msColor_ = depth_ = handle_ = 0;
    created_ = false;
  }
  context_ = generation;
  // Creation may happen in the middle of drawing into another target; leave that bound.
  GLint previousFramebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);

  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 8 samples on a GPU that offers 4 gives 4, and 0 or less gives 1.
  samples_ = std::clamp(antiAliasing, 1, std::max(1, static_cast<int>(maxSamples)));
  // Above 16 bits the format is packed depth and stencil, so the attachment point must be the
  // combined one; format and attachment have to change together.
  GLenum depthFormat = depthBits_ <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
  GLenum depthAttachment = depthBits_ <= 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;

  glGenTextures(1, &handle_);
  glBindTexture(GL_TEXTURE_2D, handle_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  ApplySampler();
  if (useMipMap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle_, 0);
  // Attachments of a framebuffer must have matching sample counts, so with anti-aliasing the depth
  // buffer is made further down, for the multisampled framebuffer.
  if (depthBits_ > 0 && samples_ == 1) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, depth_);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (complete && samples_ > 1) {
    glGenFramebuffers(1, &msFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
    glGenRenderbuffers(1, &msColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    if (depthBits_ > 0) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, depthFormat, width_, height_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, depth_);
    }
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
  // Set before the completeness check because Release deletes nothing unless created_ is true; a
  // failed attempt would otherwise leak its objects.
  created_ = true;
  dirty_ = false;
  samplerDirty_ = false;
  if (!complete) {
    Log::Error("RenderTexture " + name_ + " (" + std::to_string(width_) + "x" + std::to_string(height_) +
               ") could not be made into a complete framebuffer");
    Release();
    return false;
  }
  return true;
}

unsigned RenderTexture::DrawFramebuffer() {
  if (!Create()) return 0;
  return msFramebuffer_ ? msFramebuffer_ : framebuffer_;
}

void RenderTexture::Resolve() {
  if (!IsCreated()) return;
  if (msFramebuffer_) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    // A multisample resolve needs identical source and destination rectangles. Only colour is
    // copied; depth stays in the multisampled buffer.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  }
  if (useMipMap) {
    glBindTexture(GL_TEXTURE_2D, handle_);
    glGenerateMipmap(GL_TEXTURE_2D);
  }
}

unsigned RenderTexture::Handle() const {
  if (!const_cast<RenderTexture*>(this)->Create()) return 0;
  // A sampler setting changed after creation is applied here, on the next use as a texture.
  if (samplerDirty_) {
    glBindTexture(GL_TEXTURE_2D, handle_);
    ApplySampler();
  }
  return handle_;
}

bool RenderTexture::ReadPixels(std::vector<uint8_t>& rgba) {
  if (!Create()) return false;
  // glReadPixels cannot read a multisampled framebuffer, so the samples are resolved first and
  // framebuffer_ is read.
  Resolve();
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return glGetError() == GL_NO_ERROR;
}

Color RenderTexture::ReadPixel(int x, int y) {
  if (!Create()) return Colors::CLEAR;
  Resolve();
  // Coordinates outside the target read the nearest edge pixel: x = -3 reads column 0.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  uint8_t px[4] = {0, 0, 0, 0};
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return FromColor32(Color32(px[0], px[1], px[2], px[3]));
}

Color RenderTexture::GetPixel(int x, int y) const { return const_cast<RenderTexture*>(this)->ReadPixel(x, y); }

RenderTexture* RenderTexture::Active() { return activeTarget; }

void RenderTexture::SetActive(RenderTexture* target) {
  // Recorded even without a context, so Active() still answers; only the binding and viewport are
  // skipped then.
  activeTarget = target;
  if (!GraphicsContext::HasContext()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->DrawFramebuffer() : 0);
  if (target) {
    glViewport(0, 0, target->Width(), target->Height());
  } else {
    glViewport(0, 0, Screen::Width(), Screen::Height());
  }
}

}  // namespace engine
