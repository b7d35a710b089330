#pragma once

#include "common/host/module.hpp"
#include "common/host/receiver.hpp"
#include "common/text.hpp"

namespace firmware {

// Each gives the module one screen class.
void defineDevicePicker(host::Module& module);
void defineHelp(host::Module& module);
void defineManager(host::Module& module);
void defineRestoreWizard(host::Module& module);

/// The skin for the size in use, with its title, and with the plugin's own folder for its pictures.
inline std::string skinWithPictures(std::string_view fullHd, std::string_view hd, std::string_view title) {
    return text::replaceAll(host::chooseSkin(fullHd, hd, {title}), "imagenestmp/",
                            text::escapeXml(host::pluginsFolder() + "Extensions/vyxNewFirms/img/"));
}

}  // namespace firmware
