#pragma once

/// Which of the screens and plugins that the colour keys open are on this receiver.
namespace panel {

enum class Target {
    Backups,
    CamManager,
    CCcamInfo,
    DeviceManager,
    Dorvani,
    Explorer,
    GlassSysUtil,
    OScamInfo,
    SignalInfo,
    SkinSelector,
    StreamingClients,
    VideoTune,
};

/// By its module's file, without importing it.
bool isInstalled(Target target);

}  // namespace panel
