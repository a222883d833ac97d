#pragma once

namespace kippo::platform {

// Which step of the frame advances an animation: Frame counts the frame's game time (deltaTime,
// drawn motion follows the picture); Fixed counts physics steps (fixedDeltaTime), for anything
// that carries bodies, so a platform moves in lockstep with the world it pushes.
enum class TimeStep { Frame, Fixed };

}  // namespace kippo::platform
