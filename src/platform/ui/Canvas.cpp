/*
 * Finds a widget's canvas by searching from its object up through the parents.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/GameObject.h"

namespace platform {

Canvas* Canvas::Of(const GameObject& object) {
    return object.GetComponentInParent<Canvas>();
}

}  // namespace platform
