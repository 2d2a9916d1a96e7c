// Runs a play script against the gun of a session, as a user's fingers and the customisation
// screen would work it, with the app's frames running between the steps of a touch.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/play_script.hpp"
#include "engine/geometry.hpp"

namespace engine {
class DisplayObject;
class Renderer;
}  // namespace engine

namespace app {

class GunSession;
class RangeSession;

namespace play {

class Runner {
  public:
    // `out` takes the gunStatus line of every `status` command, and a "notice REASON" line for
    // every touch the mechanism refused.
    Runner(GunSession& session, std::ostream& out);
    ~Runner();

    // Runs one command; returns why it cannot be run, or "".
    std::string run(const Action& action);
    // Ends every touch still down, where it now is.
    void finish();

    // The object a script names: a part ("bolt"), a list entry ("insert_ammo[1]") or a group
    // ("triggerGroup", "mountGroup[2]"); null when the gun has none by that name on stage.
    engine::DisplayObject* find(const std::string& name) const;

  private:
    std::string touchAt(int id, const std::string& object);
    // Moves touch `id` by (dx, dy) in even steps, one a frame, over `ms`.
    void moveBy(int id, double dx, double dy, double ms);
    void end(int id);
    std::optional<int> freeId() const;
    std::string fit(const Fit& fit);
    std::string shot(const std::string& file);
    std::string pouch(const Pouch& pouch);
    std::string load(const Load& load);
    // Closes the gun as quitting the app does and builds it again from the store, with the
    // restart's gun-status values.
    std::string restart(const Restart& r);
    // Each named object's place from the screen centre ("NAME.x", "NAME.y", as the layout set
    // it) and its part information record's label offsets ("NAME.label_x", "NAME.label_y").
    std::string addPlaces(const std::vector<std::string>& names, nlohmann::json& status) const;
    void listenForNotices();
    std::string enterRange(const std::string& name);
    void leaveRange();

    GunSession& session_;
    std::ostream& out_;
    std::map<int, engine::Point> down_;  // touches by id, where each now is
    std::unique_ptr<engine::Renderer> renderer_;
    // The range the gun was taken onto, if any: every round fired lands at its aim point.
    std::unique_ptr<RangeSession> range_;
    int rangeClock_ = 0;
};

// Runs the commands in order and ends any touch left down; stops at the first command that
// cannot be run.
std::optional<LineError> runScript(GunSession& session, const std::vector<Command>& commands,
                                   std::ostream& out);

}  // namespace play
}  // namespace app
