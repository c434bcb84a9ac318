#pragma once

// The rate prompt as its controller sees it: the popup itself is a screen (ui/RatePopup)
// and the controller only opens it.
class RatePrompt {
  public:
    virtual ~RatePrompt() = default;
    virtual void OnOpen() = 0;
};
