/*
 * Records draw operations by appending one tagged Command per call, in call order, for a replayer
 * to read back through Commands().
 */
#include "engine/render/CommandBuffer.h"

namespace engine {

void CommandBuffer::Blit(std::shared_ptr<Texture> source, const glm::vec2& scale, const glm::vec2& offset) {
  Command c;
  // Fields that a kind does not use keep their defaults, so check kind before reading the rest.
  c.kind = Kind::BLIT;
  c.texture = std::move(source);
  c.scale = scale;
  c.offset = offset;
  commands_.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color) {
  Command c;
  c.kind = Kind::CLEAR;
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  c.color = color;
  commands_.push_back(std::move(c));
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const glm::mat4& matrix, std::shared_ptr<Material> material) {
  Command c;
  c.kind = Kind::MESH;
  c.mesh = std::move(mesh);
  c.matrix = matrix;
  c.material = std::move(material);
  commands_.push_back(std::move(c));
}

void CommandBuffer::DrawUI(const DrawList* list) {
  Command c;
  c.kind = Kind::UI;
  // Only the pointer is stored, so replay sees the list's contents at that time, not at recording.
  c.list = list;
  commands_.push_back(std::move(c));
}

}  // namespace engine
