/*
 * Lists the reachable partitions that have a device and closes with the mount point of the chosen
 * row, or with places::kNoChoice when the user leaves. The rows and the mount points are two lists
 * filled in step, and the index of a row is what joins them. The widgets are created first, and
 * the lists are filled once the layout is finished.
 */
#include "common/host/class.hpp"
#include "common/host/partitions.hpp"
#include "common/host/screen.hpp"
#include "common/translation.hpp"
#include "places.hpp"
#include "screens/screens.hpp"
#include "skins.hpp"

namespace firmware {
namespace {

/// Asks where the backup goes, and closes with that mount point.
struct DevicePicker : host::Screen {
    using Screen::Screen;

    host::Attr<py::list> devicelist{self, "devicelist"};  ///< the rows' texts
    /// Kept apart from the rows, which could not be split again when either half holds the separator.
    host::Attr<std::vector<std::string>> mountPoints{self, "mountPoints"};

    host::Button key_green{self, "key_green"};
    host::Button key_red{self, "key_red"};
    host::Label hint{self, "info-label"};
    host::List deviceList{self, "deviceList"};
    host::ActionMap actions{self, "actions"};

    void init(py::handle owner) {
        initScreen(owner);
        setTitle(_("Try device"));
        key_green.create(_("Check mounts"));
        key_red.create(_("Exit"));
        hint.create(_("By default /media/hdd is selected.\nSelect /media/usb if you want to change device"));
        devicelist = py::list();
        deviceList.create(*devicelist);
        actions.create({"OkCancelActions", "ColorActions"},
                       {{"ok", "ok"}, {"green", "green"}, {"red", "quit"}, {"cancel", "quit"}}, -2);
        onLayoutFinish("getList");
    }

    void getList() {
        py::list rows;
        std::vector<std::string> points;
        for (const auto& partition : host::Partition::reachable()) {
            // A partition that is passed over must be missing from both lists, or every later row
            // would lead to the wrong mount point.
            if (partition.hasDevice()) {
                rows.append(host::shown(partition.description() + " - " + partition.mountPoint()));
                points.push_back(partition.mountPoint());
            }
        }
        devicelist = rows;
        mountPoints = points;
        deviceList.setRows(rows);
    }

    void ok() {
        // An empty list has no current row, and the key then does nothing.
        if (!deviceList.current().is_none())
            close(mountPoints.get().at(deviceList.index()));
    }

    void green() {
        // The device manager is a plugin of its own and is looked up only at the key press. If it
        // can't be opened, the screen stays and the green key loses its caption.
        const bool opened = host::attempt([this] {
            openThen("back", host::from("Plugins.SystemPlugins.DeviceManager.HddSetup", "HddSetup"));
        });
        if (!opened)
            key_green.setText(_(" "));
    }

    // openThen calls this by name when the other screen closes; its closing values are not used.
    void back(const py::args& /*closeValues*/) {}

    void quit() { close(places::kNoChoice); }
};

}  // namespace

// The key map, onLayoutFinish and openThen refer to methods by these texts, so a renamed method
// has to be changed in both places.
void defineDevicePicker(host::Module& module) {
    host::Class<DevicePicker>(module, "getDevices", {host::Screen::base()})
        .set("skin", host::chooseSkin(skins::devices_fhd, skins::devices_hd))
        .init(&DevicePicker::init, "session"_a)
        .def("getList", &DevicePicker::getList)
        .def("ok", &DevicePicker::ok)
        .def("green", &DevicePicker::green)
        .def("back", &DevicePicker::back)
        .def("quit", &DevicePicker::quit);
}

}  // namespace firmware
