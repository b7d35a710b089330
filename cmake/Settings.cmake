# The addresses that the modules contact or show. Change one with -D<NAME>=<value>; the code reads them from
# the generated header "settings.hpp".

macro(quorvi_setting name constant default meaning)
  set(${name} "${default}" CACHE STRING "${meaning}")
  string(APPEND settings "/// ${meaning}\ninline constexpr char ${constant}[] = R\"(${${name}})\";\n")
endmacro()

# Information panel
quorvi_setting(QUORVI_PANEL_PING_TARGET kPingTarget "one.one.one.one"
               "The host that the Net page pings")
quorvi_setting(QUORVI_PANEL_ADDRESS_ECHO kAddressEcho "checkip.dyndns.org"
               "The host whose front page tells the receiver its public address")
quorvi_setting(QUORVI_SUPPORT_ADDRESS kSupportAddress "www.quorvi.example/support"
               "Where the About page sends people for news and support")
quorvi_setting(QUORVI_WEB_DOMAIN kWebDomain "quorvi.example"
               "The distribution's web domain")
quorvi_setting(QUORVI_FORMER_WEB_DOMAIN kFormerWebDomain "tarvoteam.example"
               "Its former domain, which the Display page corrects in the notes of older skins")

# Weather converter
quorvi_setting(QUORVI_AEMET_HOST kAemetHost www.aemet.es "The host of AEMET's forecasts")
quorvi_setting(QUORVI_MSN_WEATHER_HOST kMsnWeatherHost weather.service.msn.com "The host of MSN weather")
quorvi_setting(QUORVI_WEATHER_PING_HOST kWeatherPingHost one.one.one.one
               "The host that the weather converter pings before its first download")

file(CONFIGURE OUTPUT generated/settings.hpp
     CONTENT "#pragma once\n\nnamespace settings {\n\n@settings@\n}  // namespace settings\n" @ONLY)
