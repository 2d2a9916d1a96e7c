// The layout module of one gun: the contract the host calls, run over the gun's data.
#pragma once

#include <memory>
#include <vector>

#include "host/gun_module.hpp"
#include "layouts/runtime/build.hpp"
#include "layouts/runtime/gun_layout.hpp"

namespace layouts {

class LayoutModule : public host::GunModule {
  public:
    // Loading the module: the default parts list is asked of the catalogue for the host's
    // activeGunID, which must already name this gun.
    LayoutModule(host::Host& host, GunLayout layout);
    // The same over a layout shared with other builds of the gun.
    LayoutModule(host::Host& host, std::shared_ptr<const GunLayout> layout);

    void loadParticle() override;
    void loadSound(const std::string& gun_id) override;
    host::LoadmagDetails loadmagPositions() const { return layout_->loadmag; }
    void resetParts(bool is_no_sound) override;
    void globalLayerClean() override;
    // The restack alone, the drawn parts left as the last settle drew them.
    void restack();
    void generateParts(host::Request& params) override;
    void insertGroup() override;
    void checkDefaultPartsList(const std::string& gun_id);
    void createGunLayout(const std::string& gun_id) override;
    void createAccessoryLayout(const std::string& gun_id) override;
    const std::vector<std::string>& createPartsList() const override {
        return layout_->createPartsList;
    }

    const GunLayout& layout() const { return *layout_; }
    const std::vector<host::DefaultPart>& defaultPartsList() const { return defaults_; }
    const std::vector<TransRow>& transPartsList() const { return layout_->transPartsList; }

  private:
    void layerClean();
    host::Host& host_;
    std::shared_ptr<const GunLayout> layout_;
    std::vector<host::DefaultPart> defaults_;
    Build build_;
};

// Loads a registered gun into the host in the order the contract sets: the module, its
// particles and sounds, the gun, its accessories, its placement. Null for an unknown id.
std::unique_ptr<LayoutModule> loadGun(host::Host& host, const std::string& gun_id);

}  // namespace layouts
