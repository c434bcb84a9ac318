/*
 * Replaces the size whole or not at all, so aspect() never divides by zero.
 */
#include "platform/render/Screen.h"

namespace platform {

void Screen::SetSize(Vector2 size) {
    if (size.x <= 0 || size.y <= 0) return;
    size_ = size;
}

}  // namespace platform
