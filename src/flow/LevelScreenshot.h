#pragma once

#include "platform/ui/RectTransform.h"

// What the game controller asks of the screenshot component above it: capture a rectangle
// (pixels of the capture target, from its lower left corner) of the capture camera's view
// of the solved level, and offer the picture to the share sheet.
class LevelScreenshot {
  public:
    using Rect = platform::RectTransform::Rect;

    virtual ~LevelScreenshot() = default;
    virtual void TakeLevelScreenshot(Rect rect) = 0;
};
