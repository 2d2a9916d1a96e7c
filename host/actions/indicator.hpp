// The loaded-chamber indicator on a slide: a small lever the head of a round (or of a fired
// case) in the chamber pushes up, so that a look tells whether the gun is loaded.
#pragma once

#include <string>

namespace host {

class Host;
struct ChamberIndicator;

class IndicatorAction {
  public:
    explicit IndicatorAction(Host& host) : host_(host) {}
    // Called by the indicator's branch once the indicator stands in its group: from now on it
    // follows gun status `chamber`, drawn at once as the chamber stands. The subscription is
    // kept under the category's owner "indicator", so a rebuilt indicator replaces it and
    // removing the category drops it.
    void indicator_listener();
    // The indicator's angle with the chamber in state `chamber` ("empty", "round", "case").
    static double angleFor(const ChamberIndicator& indicator, const std::string& chamber);

  private:
    void show(const std::string& chamber);
    Host& host_;
};

}  // namespace host
