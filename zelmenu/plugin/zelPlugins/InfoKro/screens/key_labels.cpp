// What the browser's keys say on each page.

#include <algorithm>
#include <array>

#include "pages/system.hpp"
#include "screens/browser.hpp"
#include "screens/installed.hpp"

namespace panel {
namespace {

/// In the order of Colour.
constexpr std::array kColourKeys{"red", "green", "yellow", "blue"};
constexpr const char* kLeftKey = "izq";
constexpr const char* kRightKey = "dch";

/// A key at the foot of the screen: a label over a picture.
class Key {
public:
    Key(const Browser& browser, std::string_view name)
        : screen_(browser.self),
          labelName_(std::string("key_").append(name)),
          pictureName_(std::string("img_").append(name)) {}

    host::Label label() const { return {screen_, labelName_.c_str()}; }
    host::MovingPixmap picture() const { return {screen_, pictureName_.c_str()}; }

private:
    py::handle screen_;
    std::string labelName_;
    std::string pictureName_;
};

bool always(const host::Screen& /*screen*/) {
    return true;
}

template <Target target>
bool has(const host::Screen& /*screen*/) {
    return isInstalled(target);
}

struct Caption {
    Page page;
    Colour key;
    std::string_view text;
    bool (*applies)(const host::Screen&) = always;
};

using enum Colour;

/// A key takes the first of its captions that applies, and stays hidden without one.
constexpr auto kCaptions = std::to_array<Caption>({
    {Page::Record, Red, N_("Stop"), isRecording},
    {Page::Record, Green, N_("Edit"), isRecording},
    {Page::Record, Green, N_("Add rec")},
    {Page::Record, Yellow, N_("Movies")},
    {Page::Record, Blue, N_("Recording paths")},

    {Page::Tuning, Red, N_("Streaming Info"), has<Target::StreamingClients>},
    {Page::Tuning, Green, N_("Event")},
    {Page::Tuning, Yellow, N_("Guide")},
    {Page::Tuning, Blue, N_("Signal info"), has<Target::SignalInfo>},

    {Page::OperatingSystem, Green, N_("Backup"), has<Target::Backups>},
    {Page::OperatingSystem, Yellow, N_("Restart")},
    {Page::OperatingSystem, Blue, N_("Reboot")},

    {Page::Net, Yellow, N_("Refresh")},
    {Page::Net, Blue, N_("Setup")},

    {Page::Storage, Green, N_("Manage"), has<Target::DeviceManager>},
    {Page::Storage, Yellow, N_("Explore"), has<Target::Explorer>},
    {Page::Storage, Blue, N_("Setup")},

    {Page::Memory, Yellow, N_("Clean RAM")},

    {Page::Processes, Red, N_("Del crashlogs")},
    {Page::Processes, Green, N_("Last crashlog")},
    {Page::Processes, Yellow, N_("Save to file")},
    {Page::Processes, Blue, N_("Kernel messages")},

    {Page::Display, Green, N_("Brightness"), has<Target::VideoTune>},
    {Page::Display, Yellow, N_("Skins"), has<Target::SkinSelector>},
    {Page::Display, Blue, N_("Setup")},

    {Page::About, Blue, N_("Updates")},

    {Page::Emulation, Yellow, N_("zelCAMD"), has<Target::CamManager>},
    {Page::Emulation, Blue, N_("Glass Info"), has<Target::GlassSysUtil>},
    {Page::Emulation, Blue, N_("CAM Info"), has<Target::CCcamInfo>},
    {Page::Emulation, Blue, N_("CAM Info"), has<Target::OScamInfo>},
});

}  // namespace

void Browser::cargaacciones() {
    hideColourKeys();
    muestra(kLeftKey, N_("Page Up"));
    muestra(kRightKey, N_("Page Down"));
    pontitulo();

    const Page page = inicio;
    for (const auto key : {Red, Green, Yellow, Blue}) {
        const auto* const caption = std::ranges::find_if(kCaptions, [&](const Caption& candidate) {
            return candidate.page == page && candidate.key == key && candidate.applies(*this);
        });
        if (caption != kCaptions.end())
            muestra(kColourKeys[static_cast<int>(key)], caption->text);
    }
}

void Browser::muestra(std::string_view key, std::string_view label) {
    const Key shown(*this, key);
    host::show(shown.label(), shown.picture());
    shown.label().setText(_(label));
}

void Browser::pontitulo() {
    setTitle(windowTitle() + titleSuffix());
}

void Browser::createKeys() {
    const auto create = [this](const char* name) {
        const Key key(*this, name);
        key.label().create();
        key.picture().create();
    };
    std::ranges::for_each(kColourKeys, create);
    create(kLeftKey);
    create(kRightKey);
}

void Browser::hideColourKeys() {
    for (const char* name : kColourKeys) {
        const Key key(*this, name);
        host::hide(key.label(), key.picture());
    }
}

}  // namespace panel
