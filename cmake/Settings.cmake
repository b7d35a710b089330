# The addresses that the modules contact or show. Change one with -D<NAME>=<value>; the code reads them from
# the generated header "settings.hpp".

macro(quorvi_setting name constant default meaning)
  set(${name} "${default}" CACHE STRING "${meaning}")
  string(APPEND settings "/// ${meaning}\ninline constexpr char ${constant}[] = R\"(${${name}})\";\n")
endmacro()

# Information panel

# Weather converter

file(CONFIGURE OUTPUT generated/settings.hpp
     CONTENT "#pragma once\n\nnamespace settings {\n\n@settings@\n}  // namespace settings\n" @ONLY)
