# The addresses that the modules contact or show. Change one with -D<NAME>=<value>; the code reads them from
# the generated header "settings.hpp".

macro(quorvi_setting name constant default meaning)
  set(${name} "${default}" CACHE STRING "${meaning}")
  string(APPEND settings "/// ${meaning}\ninline constexpr char ${constant}[] = R\"(${${name}})\";\n")
endmacro()

# Information panel

# Weather converter
quorvi_setting(QUORVI_AEMET_HOST kAemetHost www.aemet.es "The host of AEMET's forecasts")
quorvi_setting(QUORVI_MSN_WEATHER_HOST kMsnWeatherHost weather.service.msn.com "The host of MSN weather")
quorvi_setting(QUORVI_WEATHER_PING_HOST kWeatherPingHost one.one.one.one
               "The host that the weather converter pings before its first download")

file(CONFIGURE OUTPUT generated/settings.hpp
     CONTENT "#pragma once\n\nnamespace settings {\n\n@settings@\n}  // namespace settings\n" @ONLY)
