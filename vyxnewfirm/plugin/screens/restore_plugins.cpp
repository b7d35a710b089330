// The restore wizard offers the old image's plugins, and installs the chosen ones one after the other.

#include "backup/packages.hpp"
#include "common/text.hpp"
#include "places.hpp"
#include "screens/restore_wizard.hpp"

namespace firmware {
namespace {

using Event = host::Packages::Event;

struct Package {
    std::string label;
    std::string name;
};

Package packageAt(const py::object& selections, int index) {
    const py::object selection = selections[py::int_(index)];
    return {host::textOf(selection[py::int_(0)]), host::textOf(selection[py::int_(1)])};
}

int countOf(const py::object& selections) {
    return static_cast<int>(py::len(selections));
}

/// The component's events can't tell: the package manager tells of a package that it can't find or install
/// in lines that the component takes for no error, so that such an install ends as done alone.
bool isInstalled(const std::string& name) {
    return packages::toOffer(name + "\n", packages::installed()).empty();
}

}  // namespace

void RestoreWizard::offerPlugins() {
    paso = Step::Install;
    const auto remembered = files::read(places::kPackageList, files::kDocument);
    if (!remembered) {
        invoke("quorviplug", true);
        return;
    }

    int count = 0;
    const auto installed = files::exists(places::kForceRestore) ? "" : packages::installed();
    for (const auto& name : packages::toOffer(*remembered, installed))
        list.add(text::replaceAll(name, "enigma2-plugin-", ""), name, count++);
    if (count == 0) {
        showStatus(_("Completed. Sytem will be restarted."));
        invoke("finaliza");
        return;
    }

    host::hide(flecha, text, fondoupdating);
    host::show(text2, list);
    key_red.setText(_("Toggle All"));
    key_green.setText(_("Continue"));
    showKeys(true);
    text2.setText(
        _("Detected the following plugins and drivers installed in the previous image. Keep selected those "
          "you wish to install now."));
}

void RestoreWizard::toggleall() {
    if (paso == Step::Install)
        list.toggleAll();
}

void RestoreWizard::startInstallation() {
    if (installing)
        return;
    installing = true;
    ipklist = list.selections();
    if (countOf(ipklist) == 0) {
        invoke("finaliza");
        return;
    }

    host::hide(list, text2);
    showKeys(false);
    host::show(progreso, process, percent, flecha, errors, fondoupdating);
    errors.fitToSkin();
    fondoupdating.load(std::string(places::kPlugin) + "img/updating-plugins.png");
    log().line("\n **** INSTALLING PLUGINS ****");
    ipkg.updateIndex();
}

void RestoreWizard::ipkgCallback(py::handle event, py::handle /*param*/) {
    if (gone() || !installing || countOf(ipklist) == 0)
        return;

    const auto kind = host::Packages::classify(event);
    if (kind == Event::Done) {
        if (ipkindex != kNone && *ipkindex != *lastindex && !isInstalled(packageAt(ipklist, ipkindex).name))
            process.setText(recordFailure());
        installNext();
    } else if (kind == Event::Error && ipkindex == kNone) {
        endInstallation(" OPKG UPDATE ERROR");
    } else if (kind == Event::Error && *ipkindex != *lastindex) {
        process.setText(recordFailure());
        // On some images the error is the command's end. On others the command runs on, and is "done" later.
        if (!ipkg.running())
            installNext();
    }
}

void RestoreWizard::installNext() {
    ipkindex += 1;
    const int count = countOf(ipklist);
    if (ipkindex >= count) {
        endInstallation(" **** PLUGINS INSTALLED ****");
        return;
    }

    const auto [label, name] = packageAt(ipklist, ipkindex);
    const auto percentage = static_cast<int>(static_cast<double>(ipkindex + 1) / count * 100);
    progreso.setPercent(percentage);
    percent.setText(std::to_string(percentage) + "%");
    process.setText(text::fill(_("Installing %s"), {label}));
    log().line(" Installing " + name);
    ipkg.install("--force-overwrite " + name);
}

/// Returns the message that it has listed.
std::string RestoreWizard::recordFailure() {
    lastindex = *ipkindex;
    const auto [label, name] = packageAt(ipklist, ipkindex);
    auto message = text::fill(_("ERROR installing %s"), {label});
    log().line(" ERROR Installing " + name);
    errors.add(message);
    return message;
}

void RestoreWizard::endInstallation(std::string_view logged) {
    log().line(logged);
    host::hide(progreso, process, errors, percent);
    text.show();
    installing = false;
    invoke("finaliza");
}

void RestoreWizard::next() {
    if (!installing) {
        invoke("red");
    } else if (ipkindex < countOf(ipklist) - 1 && *ipkindex != *lastindex) {
        recordFailure();
        host::attempt([this] { ipkg.abandon(); });
    }
}

}  // namespace firmware
