// Restack rules keyed on one fitted part's item record: a part raised again only for a record
// whose own part id is the one named (not a variant naming it as its parent), and a butt sent to
// the back of its group, with its layers above it, for a stock or any variant of it. Both run
// over a small fixture: plain objects in one group, stored under the part names the rules read,
// and catalogue records added by hand.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/shapes.hpp"
#include "host/gun_module.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/restack.hpp"
#include "tests/gun_fixture.hpp"

namespace layout_restack_part_rules_test {

namespace {

using gun_test::BuiltGun;

struct PartFixture {
    engine::Group holder;  // made first, so it outlives the gun's table of parts
    BuiltGun g{"ak47"};
    std::vector<std::string> names;

    // Each name stands for a plain object in `holder`, in the order given; a gun object of that
    // name is taken off the screen.
    explicit PartFixture(std::vector<std::string> objects) : names(std::move(objects)) {
        auto& h = g.host();
        for (const auto& name : names) {
            auto o = std::make_shared<engine::Rect>(10, 10);
            h.parts.put(name, o);
            holder.insert(o);
        }
    }
    host::Host& h() { return g.host(); }
    void item(const std::string& category, const std::string& id,
              std::optional<std::string> parent) {
        host::ItemRecord r;
        r.parts_id = id;
        r.parent_parts_id = std::move(parent);
        r.category = category;
        r.name_jp = r.name_en = id;
        g.addItem(r);
    }
    void fit(const std::string& name, std::optional<std::string> id) {
        if (auto* o = h().parts.get(name)) host::record(*o).parts_id = std::move(id);
    }
    // The fixture's objects in their group, lowest first.
    std::vector<std::string> run(const layouts::RestackOrder& order) {
        std::vector<host::DefaultPart> none;
        layouts::Build b{h(), g.module().layout(), none};
        layouts::runOrder(b, order);
        std::vector<std::string> out;
        for (const auto& child : holder.children())
            for (const auto& name : names)
                if (h().parts.get(name) == child.get()) out.push_back(name);
        return out;
    }
};

// The mounter under the charging handle and the upper receiver, raised over the receiver (and
// still under the lower one) only when its record is "mounter02" itself.
TEST(OwnIdRule, OnlyTheNamedPartItselfIsRaisedAgain) {
    PartFixture f(
        {"mounter", "cockhandle", "receiverupper", "receiverupper_layer1", "receiverlower"});
    f.item("mounter", "mounter02", std::nullopt);
    f.item("mounter", "mounter03", "mounter02");
    f.item("mounter", "mounter04", std::nullopt);
    const layouts::RestackOrder order = {
        layouts::raise("mounter"),
        layouts::raise("cockhandle"),
        layouts::withLayers("receiverupper"),
        layouts::ifOwnId("mounter", "mounter02", {layouts::raise("mounter")}),
        layouts::withLayers("receiverlower"),
    };
    const std::vector<std::string> under = {"mounter", "cockhandle", "receiverupper",
                                            "receiverupper_layer1", "receiverlower"};
    const std::vector<std::string> over = {"cockhandle", "receiverupper", "receiverupper_layer1",
                                           "mounter", "receiverlower"};
    struct Case {
        const char* what;
        std::optional<std::string> fitted;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"its own id", "mounter02", over},       {"a variant of it", "mounter03", under},
        {"another mounter", "mounter04", under}, {"a part id without a record", "nosuch", under},
        {"no part id", std::nullopt, under},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.fit("mounter", c.fitted);
        EXPECT_EQ(f.run(order), c.want);
    }
    // The own-or-parent test takes the variant too; the own-only one never does.
    std::vector<host::DefaultPart> none;
    layouts::Build b{f.h(), f.g.module().layout(), none};
    f.fit("mounter", "mounter03");
    EXPECT_TRUE(layouts::fittedMatches(b, "mounter", "mounter02"));
    EXPECT_FALSE(layouts::fittedMatches(b, "mounter", "mounter02", true));
    // No mounter built at all: nothing matches and the order runs on past the rule.
    f.h().parts.put("mounter", nullptr);
    EXPECT_FALSE(layouts::fittedMatches(b, "mounter", "mounter02"));
    EXPECT_FALSE(layouts::fittedMatches(b, "mounter", "mounter02", true));
}

// The butt rule: for the stock "stock02" or a variant of it, the butt's layers 3, 2 and 1 and
// then the butt go to the back of their group; with any other stock, a stock without a record,
// no stock or no butt built, the order is left as it stands.
TEST(ButtToBackRule, AStockOrItsVariantSendsTheButtBehindEverything) {
    const std::vector<std::string> all = {
        "receiverupper",     "stock",        "stock_butt", "stock_butt_layer1", "stock_butt_layer2",
        "stock_butt_layer3", "receiverlower"};
    const std::vector<std::string> back = {"stock_butt",        "stock_butt_layer1",
                                           "stock_butt_layer2", "stock_butt_layer3",
                                           "receiverupper",     "stock",
                                           "receiverlower"};
    layouts::RestackOrder order;
    for (const auto& name : all) order.push_back(layouts::raise(name));
    layouts::RestackOrder rule;
    layouts::layersThenToBack(rule, "stock_butt");
    order.push_back(layouts::ifFitted("stock", "stock02", rule));
    struct Case {
        const char* what;
        std::optional<std::string> fitted;
        bool butt;
        std::vector<std::string> want;
    };
    const std::vector<std::string> noButt = {"receiverupper", "stock", "receiverlower"};
    const Case cases[] = {
        {"stock02", "stock02", true, back},
        {"a variant of stock02", "stock03", true, back},
        {"another stock", "stock04", true, all},
        {"a stock without a record", "nosuch", true, all},
        {"no part id", std::nullopt, true, all},
        {"stock02 with no butt built", "stock02", false, noButt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PartFixture f(all);
        f.item("stock", "stock02", std::nullopt);
        f.item("stock", "stock03", "stock02");
        f.item("stock", "stock04", std::nullopt);
        f.fit("stock", c.fitted);
        if (!c.butt)
            for (const char* name :
                 {"stock_butt", "stock_butt_layer1", "stock_butt_layer2", "stock_butt_layer3"})
                f.h().parts.put(name, nullptr);
        EXPECT_EQ(f.run(order), c.want);
    }
    // No stock built at all: the rule does not run.
    PartFixture f(all);
    f.item("stock", "stock02", std::nullopt);
    f.h().parts.put("stock", nullptr);
    EXPECT_EQ(f.run(order), (std::vector<std::string>{"receiverupper", "stock_butt",
                                                      "stock_butt_layer1", "stock_butt_layer2",
                                                      "stock_butt_layer3", "receiverlower"}));
}

}  // namespace

}  // namespace layout_restack_part_rules_test
