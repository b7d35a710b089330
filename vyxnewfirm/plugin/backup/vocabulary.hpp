#pragma once

#include <array>
#include <string_view>

/// What a backup holds and leaves out.
namespace firmware::backup {

/// Positions in kGroups.
enum Group { kChannels, kDisplayPictures, kCams, kSettings, kAddOnRoots, kGroupCount };

/// Each group is a comma-separated list of paths, some with wildcards. Most receivers lack many of them.
inline constexpr std::array<std::string_view, kGroupCount> kGroups{
    // Channel lists, bouquets and tuning tables.
    "/etc/enigma2/alternatives*,/etc/enigma2/blacklist*,/etc/enigma2/bouquets*,/etc/enigma2/lamedb*,"
    "/etc/tuxbox/virtualKeyboard_recent.conf,/etc/tuxbox/satellites.xml,/etc/tuxbox/cables.xml,"
    "/etc/tuxbox/terrestrial.xml,/etc/enigma2/terrestrial.xml,/etc/enigma2/userbouquet*,"
    "/etc/enigma2/whitelist",
    // Pictures for the front display.
    "/usr/share/enigma2/piconlcd/,/usr/share/enigma2/vfd_icons/",
    // The CAMs' configuration, keys, scripts and programs.
    "/etc/CCcam.cfg,/etc/CCcam.channelinfo,/etc/CCcam.prio,/etc/CCcam.providers,/usr/camd/,"
    "/usr/bin/CCcam*,/etc/.ActiveCamd,/etc/.CamdReStart.sh,/etc/.CamdStart.sh,/etc/tuxbox/config/,"
    "/etc/tuxbox/conf/oscam-ymod,/etc/tuxbox/conf/,/usr/bin/Oscam*,/usr/bin/oscam*,/usr/bin/sbox*,"
    "/usr/bin/users.sbox,/usr/bin/*.list,/usr/keys/*,/usr/script/*.sh,/usr/bin/socat,/usr/bin/ncam*,"
    "/usr/bin/wicardd*",
    // Settings, timers, network, accounts and other system files.
    "/etc/default_gw,/etc/QuorviPlug.ins,/etc/enigma2/settings,/etc/enigma2/timers.xml,"
    "/etc/default/dropbear,/etc/auto.network,/etc/network/interfaces,/etc/wpa_supplicant.conf,"
    "/etc/kroBookmarks,/etc/passwd,/etc/passwd-,/etc/shadow,/usr/bin/vbinds,/etc/mhw_Equiv.epg,"
    "/etc/Quorvibkq_*,/etc/MultiQuickButton/,/etc/fstab,/etc/hostname,/etc/host.conf,"
    "/etc/enigma2/automounts.xml,/etc/enigma2/vyx_autotimers.xml,/etc/inadyn.conf,/etc/resolv.conf,"
    "/etc/samba/smb-user.conf,/etc/wpa_supplicant.ath0.conf,/etc/wpa_supplicant.wlan0.conf,"
    "/etc/lcd4linux.conf,/etc/enigma2/LCD4linux*.lcd,/etc/enigma2/emc*.cfg,/etc/init.d/usr_*,"
    "/etc/Quorvi*.xml,Quorviv2_*.conf,/etc/enigmalight.conf,/etc/enigma2/lcd4config,"
    "/etc/enigma2/skin_user.xml,/etc/wifi/*.wifi,"
    "/usr/lib/enigma2/python/Plugins/Extensions/MediaCenter/skins/default/skin*.xml,"
    "/usr/share/enigma2/display/clock_skin/active,/var/lib/zerotier-one/,/var/lib/tailscale/,"
    "/etc/rclone.conf,/usr/bin/enigma2_pre_start.sh,/etc/wireguard/,/usr/share/xupnpd/,"
    "/etc/enigma2/nameserversdns.conf",
    // Never archived whole: the folders in which the user adds plugins and skins.
    "/usr/lib/enigma2/python/Plugins/SystemPlugins/,/usr/lib/enigma2/python/Plugins/Extensions/,"
    "/usr/share/enigma2/",
};

/// The plugin and skin folders that come with every image, each followed by a comma.
inline constexpr std::string_view kProtectedNames =
    "Blindscan,CommonInterfaceAssignment,DeviceManager,HdmiCEC,Hotplug,Ostrelle,NetworkBrowser,"
    "NetworkWizard,PositionerSetup,Satfinder,SoftwareManager,SwapManager,TransCodingSetup,VFDControl,"
    "WirelessLan,zelAddIPTV,zelUsbDevices,MediaCenter,MediaScanner,MyTube,QuorviPlug,OpenWebif,"
    "PicturePlayer,TVweb,TimeSleep,Tuxtxt,WebInterface,autodeepsleep,vyxNewFirms,vyxQButton,tarvoMenu,"
    "zelBloqueo,zelIMDB,zelTimeshift,zelWeather,zelZapHistory,rc_models,po,extensions,display,countries,"
    "skin_default,picon,piconlcd,vfdicons,confluence,Quorvi_simple,hdglass,TSpanel,MediaPortal,"
    "setupGlass16,hd_glass16,MyMetrix,MetrixHD,kodi,SubsSupport,vyxMetrixQN,Quorvi_QN,MetrixQN,"
    "material_design_hd,Quorvi_QNLG,AnimationSetup,CableScan,vyxNotifications,";

}  // namespace firmware::backup
