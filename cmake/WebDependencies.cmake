# The browser build's libraries: static archives built for WebAssembly by scripts/web from Debian's
# sources into TROMELIA_WEB_PREFIX. They take the names the desktop's packages give, so the engine
# and the game link them unchanged.
set(TROMELIA_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the browser build's libraries")
if(NOT IS_DIRECTORY "${TROMELIA_WEB_PREFIX}/lib")
  message(FATAL_ERROR "TROMELIA_WEB_PREFIX (${TROMELIA_WEB_PREFIX}) holds no libraries; build through scripts/web")
endif()

function(web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(archive ${ARGN})
    list(APPEND archives ${TROMELIA_WEB_PREFIX}/lib/${archive})
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TROMELIA_WEB_PREFIX}/include;${TROMELIA_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

web_library(PkgConfig::SDL2 libSDL2.a)
web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
web_library(PkgConfig::TINYXML2 libtinyxml2.a)
web_library(OpenSSL::Crypto libcrypto.a)

# ICU, built on its own: its data is not linked in, the web target packs the part line breaking needs.
set(TROMELIA_WEB_ICU "" CACHE PATH "Where scripts/web installed the browser build's ICU")
if(NOT EXISTS "${TROMELIA_WEB_ICU}/lib/libicuuc.a")
  message(FATAL_ERROR "TROMELIA_WEB_ICU (${TROMELIA_WEB_ICU}) holds no ICU; build through scripts/web")
endif()
add_library(PkgConfig::ICU_UC INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::ICU_UC PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TROMELIA_WEB_ICU}/include"
  INTERFACE_LINK_LIBRARIES "${TROMELIA_WEB_ICU}/lib/libicuuc.a;${TROMELIA_WEB_ICU}/lib/libicudata.a")
web_library(nlohmann_json::nlohmann_json)
# The browser build has no threads: the HTTP client uses fetch and the saves are written in place.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
