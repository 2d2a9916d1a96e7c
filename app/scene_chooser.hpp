// The gun chooser: every registered gun by its display name, under its family's heading, on as
// many pages as they need; typing narrows them to the guns whose name or id holds the text.
// The mouse (or a finger) opens a gun, turns the pages and clears the filter (a touch on the
// field brings back a phone's keyboard); the arrow keys move the highlight, Enter opens the gun
// it is on, PageUp and PageDown turn the pages.
#pragma once

#include <string>
#include <vector>

#include "app/chooser_layout.hpp"
#include "app/scene.hpp"

namespace app {

class ChooserScene : public Scene {
  public:
    using Scene::Scene;
    std::string name() const override { return "chooser"; }
    void build(engine::Group& ui) override;
    // The back key empties the filter, or asks before the app quits.
    void back() override;
    void key(Key key) override;
    bool takesText() const override { return true; }
    void typed(const std::string& text) override;

    const std::string& filter() const { return filter_; }
    // The gun Enter opens; empty when no gun is shown.
    const std::string& highlighted() const { return highlight_; }
    int page() const { return page_; }
    int pageCount() const { return int(pages_.size()); }

  private:
    void loadEntries();
    void setFilter(std::string filter);
    void turnTo(int page);
    void rebuild();
    void placeGrid(engine::Group& ui, const std::string& last);

    std::vector<ChooserEntry> entries_;  // every registered gun, in the chooser's order
    bool loaded_ = false;
    std::vector<ChooserEntry> shown_;  // those the filter holds
    std::vector<ChooserPage> pages_;
    std::string filter_, highlight_;
    int page_ = -1;  // -1: the page that holds the gun chosen last
    engine::Group* ui_ = nullptr;
};

}  // namespace app
