#pragma once

#include "platform/Color.h"

namespace platform {

// Anything that carries a colour with alpha and can be faded: images, texts, skeleton views,
// canvas groups (which carry only the alpha).
class Colored {
  public:
    virtual ~Colored() = default;
    virtual Color color() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

}  // namespace platform
