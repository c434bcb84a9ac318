#pragma once

#include <ostream>

#include "platform/Color.h"
#include "platform/Colored.h"
#include "platform/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace platform

namespace velmora::testing {

// A picture on a scene object, as images and texts are to fades.
class Picture : public platform::Component, public platform::Colored {
  public:
    platform::Color color() const override { return color_; }
    void SetColor(const platform::Color& color) override { color_ = color; }

  private:
    platform::Color color_ = platform::Color::White();
};

}  // namespace velmora::testing
