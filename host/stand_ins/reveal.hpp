// Keeps the parts the user works in sight. Drawn stand-ins are boxes filled edge to edge where
// the real pictures leave openings (a stock's inlet, a frame's window, a guard's loop): where
// one lies over a part that answers a touch and hides it at rest, the part's outline is cut
// out of the stand-in, as its picture would show it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/group.hpp"
#include "engine/shapes.hpp"

namespace host {

class StandInReveal {
  public:
    // An image drawn as a stand-in: it may be cut (a copy of its texture, never the cached
    // one that its shadow and other images share). One that `opensOverParts` (a stock laid over
    // the action) shows every part it would hide, not only those the user works: a stock's
    // picture is inletted round the receiver and the magazine.
    void add(const std::shared_ptr<engine::Image>& image, bool opensOverParts = false);
    // Cuts what hides the touch parts under `root` (back to front in child order), starting
    // from each stand-in's own drawing: called whenever the stacking has been settled. What
    // `shadows` holds is no part: nothing is cut to show a shadow.
    // A cut made before (the same drawing, the same parts where they stood) is taken from
    // `assets` rather than made again. `eachPose` calls what it is given with the gun in each
    // pose its bolt moves through (and then gives the gun back as it stood): a part is shown
    // through, where it stands now, only if it is hidden in every one of them, so the openings
    // are a matter of the gun alone, not of the pose it was last settled in. A part a touch
    // works that is hidden with the bolt home is shown through where it stands then, by what
    // hides it there, hidden drawn back or not: the user works it at rest. A stand-in the bolt
    // carries is cut only where it stands with the bolt home: drawn back over a part (a slide
    // held open over its cocked hammer) it hides it, as its picture would.
    // The parts in `seenAsWorked` are shown through as the parts the touches work are, here
    // and as they move until the next pass (a hammer no touch reaches, exposed behind its
    // slide).
    using EachPose = std::function<void(const std::function<void()>&)>;
    void reveal(const engine::Group& root, engine::Assets& assets,
                const engine::Group* shadows = nullptr, const EachPose& eachPose = {},
                const std::set<const engine::DisplayObject*>& seenAsWorked = {});
    // Works out anew, where the gun stands, only the openings that follow the `moving` parts
    // (pieces turning under a finger): those cut to show them, and those cut in them; every
    // other opening is kept as the last pass cut it.
    void revealOf(const engine::Group& root, engine::Assets& assets, const engine::Group* shadows,
                  const std::set<const engine::DisplayObject*>& moving);
    // Between settles, as the parts move under the hand (a safety riding back with the bolt out
    // from under the receiver, a handle drawn back with the opening cut in it for the safety at
    // the receiver's side): an opening the last settle cut to show a part a touch works follows
    // that part. Where a part stands
    // elsewhere on a stand-in cut to show it than where it was cut for, that stand-in is cut
    // again where the part stands now if it is hidden there, and not at all where it stands
    // clear; back where it was cut for, the opening is cut there again. A stand-in the mechanism
    // carries away from where it was cut, over the part it was cut for (a slide run back over
    // its hammer), hides the part there as its own picture does: it is cut for it again only
    // back where it was cut. Nothing is done where nothing moved.
    void follow(const engine::Group& root, engine::Assets& assets,
                const engine::Group* shadows = nullptr);
    // Gives every stand-in cut by the last pass back its own drawing, for what is worked out from
    // the drawings before the next pass cuts them again.
    void uncut();
    // Runs `f` with every stand-in the last pass cut showing the drawing it was cut from, and cuts
    // them again after: what is worked out between passes (the joins of parts moving under a
    // finger) sees the drawings as the settle before the cuts saw them.
    void whileUncut(const std::function<void()>& f);
    // The drawing the last pass cut `image` from, while the image still shows that cut and
    // every part it was cut to show is one `unshadowed` names, together small against the
    // image (a catch in a stock's side); null otherwise. Each cut shows a
    // part drawn through it, so where that part casts no shadow of its own the gun's outline
    // there is the drawing's before the cut.
    engine::TexturePtr uncutOf(
        const engine::Image& image,
        const std::function<bool(const engine::DisplayObject&)>& unshadowed) const;
    void clear() { drawn_.clear(); }

  private:
    // What a pass finds where the gun stands: the parts hidden (each with whether by the
    // stand-ins that open over parts) and the stand-ins that hide each, and where each stand-in
    // lies; over several poses, those hidden in every pose, by what hides them in every one, and
    // the stand-ins that lie elsewhere in one.
    struct Found {
        std::map<std::pair<const engine::DisplayObject*, bool>, std::set<const engine::Image*>>
            hidden;
        std::map<const engine::Image*, engine::Bounds> boxes;
        std::set<const engine::Image*> moved;
        // The parts a touch works, and those of them hidden with the bolt home but not in every
        // pose (a safety riding back with the bolt clear of the receiver, a control under the
        // bolt handle's root), which are shown through at rest by what hides them there.
        std::set<const engine::DisplayObject*> worked;
        std::set<const engine::DisplayObject*> riders;
    };
    // One pass where the gun stands: cuts what it finds hidden (where `everyPose` is given, only
    // what it holds, and never a stand-in that moved over the part in one pose only) and notes
    // it in `here`. Where `moving` is given, only the cuts that show a moving part or are made
    // in one; where `only` is given too, only in the stand-ins it pairs with each part.
    using Pairs = std::set<std::pair<const engine::Image*, const engine::DisplayObject*>>;
    void revealHere(const engine::Group& root, engine::Assets& assets, const engine::Group* shadows,
                    const Found* everyPose, Found* here,
                    const std::set<const engine::DisplayObject*>* moving = nullptr,
                    const Pairs* only = nullptr);
    struct Drawn {
        std::weak_ptr<engine::Image> image;
        engine::TexturePtr original;
        engine::TexturePtr cut;  // what this pass drew in its place, if anything
        bool opensOverParts = false;
        // Whether the bolt carried it elsewhere in a pose of the last whole pass (a slide).
        bool carried = false;
        std::string cuts;  // names the cuts made this pass, in order
        // The parts those cuts show, in the same order, and the name of each cut.
        std::vector<std::weak_ptr<const engine::DisplayObject>> cutFor;
        std::vector<std::string> cutNames;
        // The cuts the last settle made, each with the name of the cut where its part stands
        // now, as `follow` last found it.
        struct Followed {
            std::weak_ptr<const engine::DisplayObject> part;
            std::string at;
            engine::Bounds cutAt;  // where the stand-in stood on the gun when it was cut
        };
        std::vector<Followed> follows;
    };
    std::vector<Drawn> drawn_;
    std::set<const engine::DisplayObject*> seenAsWorked_;
};

}  // namespace host
