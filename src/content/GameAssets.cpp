#include "content/GameAssets.hpp"

#include "platform/device/InstallLayout.hpp"

namespace kippo::content {

const std::filesystem::path& GameAssets::Folder() {
    // KIPPO_INSTALLED_ASSETS is the way from the installed binary's folder to the installed
    // files; their levels folder tells an installation apart from an unrelated folder there.
    static const std::filesystem::path folder =
        platform::InstallLayout::SharedFolder(KIPPO_INSTALLED_ASSETS, "levels", KIPPO_ASSETS_DIR);
    return folder;
}

}  // namespace kippo::content
