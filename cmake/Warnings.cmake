# One place for build settings every target shares.
add_library(ravtune_settings INTERFACE)
target_compile_features(ravtune_settings INTERFACE cxx_std_20)
target_compile_options(ravtune_settings INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wshadow=local -Wcast-qual -Wold-style-cast)
target_compile_definitions(ravtune_settings INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(RAVTUNE_SANITIZE)
    target_compile_options(ravtune_settings INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(ravtune_settings INTERFACE -fsanitize=address,undefined)
endif()
if(RAVTUNE_TSAN)
    target_compile_options(ravtune_settings INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(ravtune_settings INTERFACE -fsanitize=thread)
endif()
# GCC 12 at -O3 reports -Wrestrict inside std::string's own copy for ordinary string
# concatenation (GCC bug 105651); it names no line of ours.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(ravtune_settings INTERFACE -Wno-restrict)
endif()
