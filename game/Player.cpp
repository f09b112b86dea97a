#include "game/Player.h"

#include "engine/core/Node.h"

namespace Morvane::Gapdrive {

glm::vec3 Player::Position() const { return GetNode()->Position(); }

}  // namespace Morvane::Gapdrive
